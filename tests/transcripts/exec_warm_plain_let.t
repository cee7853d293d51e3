# LET of a variable alone, run from its decoded form, where the reader is
# already evaluating an expression: in the body of a multi-line function,
# recursively, and as the values of elements.
>>> input
10 DEF FNF(N)
20 Y = N : IF N <= 1 THEN RETURN Y
30 Z = N : RETURN Z * FNF(N - 1)
40 FNEND
50 DIM M(5)
60 FOR I = 1 TO 5 : W = FNF(I) + W : M(I) = W : V = M(I) : NEXT I
70 PRINT W; Y; Z; V; M(5)
RUN
BYE
<<< output
10 DEF FNF(N)
20 Y = N : IF N <= 1 THEN RETURN Y
30 Z = N : RETURN Z * FNF(N - 1)
40 FNEND
50 DIM M(5)
60 FOR I = 1 TO 5 : W = FNF(I) + W : M(I) = W : V = M(I) : NEXT I
70 PRINT W; Y; Z; V; M(5)
RUN
 153 1 2 153 153
READY
BYE

