# INPUT's length and time options: INPUT(5,0) ends by itself after five
# characters, SYST(4) then 0; INPUT(-1,0) takes one key of any kind but
# carriage return, backspace included.  The input ends without a line end,
# so the last INPUT, INPUT(0,30), has nothing to read: a time limit cannot
# make input appear, and it leaves at the end of the input as every other
# read does (the time limit itself is counted in the keyboard's unit
# tests).
@set pollsPerUnit=10
<<< output
10 INPUT(5,0) A$
20 PRINT A$;SYST(4)
30 INPUT(-1,0) B$
40 PRINT LEN(B$);ASC(B$)
50 INPUT(0,30) C$
60 PRINT "[";C$;"]";SYST(3)
RUN
?ABCDE
ABCDE 0
?\x08
 1 8
?

>>> input
10 INPUT(5,0) A$
20 PRINT A$;SYST(4)
30 INPUT(-1,0) B$
40 PRINT LEN(B$);ASC(B$)
50 INPUT(0,30) C$
60 PRINT "[";C$;"]";SYST(3)
RUN
ABCDE\x0D\x08