# INPUT's length and time options: INPUT(5,0) ends by itself after five
# characters, SYST(4) then 0; INPUT(-1,0) takes one key of any kind but
# carriage return, backspace included; INPUT(0,30) gives up after 30 time
# units (here 10 polls each) as if Enter was pressed, SYST(3) then 0.
# The input ends without a line end, so the last INPUT has nothing to read.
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
[] 0
READY


>>> input
10 INPUT(5,0) A$
20 PRINT A$;SYST(4)
30 INPUT(-1,0) B$
40 PRINT LEN(B$);ASC(B$)
50 INPUT(0,30) C$
60 PRINT "[";C$;"]";SYST(3)
RUN
ABCDE\x0D\x08