# Errors of the expression reader and the functions, reported in direct mode.
# Ninety-nine parentheses nest, a hundred are too deep (error 13).
>>> input
PRINT (((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((7)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))
PRINT ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((7))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))
X=
PRINT 2*
PRINT ABS(1) SIN(1)
PRINT 2(3)
PRINT (1
PRINT 1+A$
PRINT "A"+X
PRINT LEN(A)
PRINT ASC("")
PRINT VAL("AB")
PRINT FREE(1)
PRINT TYP(0.5)
PRINT SYST(7)
PRINT CALL(1)
PRINT INFO(3)
PRINT CHR(65536)
PRINT 1/0
PRINT SQR(-1)
<<< output
PRINT (((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((7)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))
 7
PRINT ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((7))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))
EXPRESSION TOO COMPLEX ERROR
X=
SYNTAX ERROR
PRINT 2*
SYNTAX ERROR
PRINT ABS(1) SIN(1)
SYNTAX ERROR
PRINT 2(3)
SYNTAX ERROR
PRINT (1
SYNTAX: MISSING CHARACTER ) ERROR
PRINT 1+A$
TYPE MISMATCH ERROR
PRINT "A"+X
STRING VARIABLE NEEDED ERROR
PRINT LEN(A)
STRING VARIABLE NEEDED ERROR
PRINT ASC("")
EMPTY STRING ERROR
PRINT VAL("AB")
VAL OF A NON-NUMBER ERROR
PRINT FREE(1)
ARGUMENT MUST BE 0 ERROR
PRINT TYP(0.5)
ARGUMENT MUST BE 0 ERROR
PRINT SYST(7)
BYTE VALUE OVER 255 ERROR
PRINT CALL(1)
NOT AVAILABLE ERROR
PRINT INFO(3)
BAD INFO ARGUMENT ERROR
PRINT CHR(65536)
INTEGER OUT OF RANGE ERROR
PRINT 1/0
DIVISION BY ZERO ERROR
PRINT SQR(-1)
ARGUMENT OUT OF RANGE ERROR


