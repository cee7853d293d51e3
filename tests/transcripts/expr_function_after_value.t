# A function name straight after a value is a syntax error inside the
# expression, before the statement acts: PRINT prints nothing, an
# assignment under the ERRSET trap leaves the variable as it was.  Typed
# without a blank the name stays letters (user functions too); with one it
# is a function token.  String expressions refuse a second operand straight
# after the first in the same way.
>>> input
PRINT ABS(1)SIN(1)
PRINT ABS(1) SIN(1)
PRINT 2VAL("3")
PRINT 2LOG10(100)
PRINT (1)INT(2)
PRINT 3FNA(1)
PRINT 2 AND 3
PRINT CHR(65)CHR(66)
PRINT "A" STR(1)
PRINT "A"+"B";"C"
10 ERRSET 100
20 A=5
30 A$="X"
40 A=ABS(1)SIN(1)
100 PRINT A
110 ERRSET 200
120 A$=CHR(65)CHR(66)
200 PRINT A$
RUN
<<< output
PRINT ABS(1)SIN(1)
SYNTAX ERROR
PRINT ABS(1) SIN(1)
SYNTAX ERROR
PRINT 2VAL("3")
SYNTAX ERROR
PRINT 2LOG10(100)
SYNTAX ERROR
PRINT (1)INT(2)
SYNTAX ERROR
PRINT 3FNA(1)
SYNTAX ERROR
PRINT 2 AND 3
 1
PRINT CHR(65)CHR(66)
SYNTAX ERROR
PRINT "A" STR(1)
SYNTAX ERROR
PRINT "A"+"B";"C"
ABC
10 ERRSET 100
20 A=5
30 A$="X"
40 A=ABS(1)SIN(1)
100 PRINT A
110 ERRSET 200
120 A$=CHR(65)CHR(66)
200 PRINT A$
RUN
 5
X
READY


