# INFO(1) and INFO(2) have the forms MM/DD/YY and HH:MM:SS.hh, with fields in
# range (the values against the host clock are checked by the unit tests).
# An undeclared string holds only the first 10 characters of the time.
>>> input
10 A$=INFO(1)
20 DIM B$(11)
30 B$=INFO(2)
40 PRINT LEN(A$);A$(3,3);A$(6,6);LEN(B$);B$(3,3);B$(6,6);B$(9,9)
50 M=VAL(A$(1,2)):D=VAL(A$(4,5)):H=VAL(B$(1,2)):N=VAL(B$(4,5)):S=VAL(B$(7,8))
60 PRINT M>=1 AND M<=12;D>=1 AND D<=31;H<=23;N<=59;S<=59;VAL(B$(10,11))<=99
70 C$=INFO(2)
80 PRINT LEN(C$)
RUN
<<< output
10 A$=INFO(1)
20 DIM B$(11)
30 B$=INFO(2)
40 PRINT LEN(A$);A$(3,3);A$(6,6);LEN(B$);B$(3,3);B$(6,6);B$(9,9)
50 M=VAL(A$(1,2)):D=VAL(A$(4,5)):H=VAL(B$(1,2)):N=VAL(B$(4,5)):S=VAL(B$(7,8))
60 PRINT M>=1 AND M<=12;D>=1 AND D<=31;H<=23;N<=59;S<=59;VAL(B$(10,11))<=99
70 C$=INFO(2)
80 PRINT LEN(C$)
RUN
 8// 11::.
 1 1 1 1 1 1
 10
READY


