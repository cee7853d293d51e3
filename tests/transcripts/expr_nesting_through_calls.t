# Parentheses around a recursive call: the evaluator levels of all the calls
# in progress are bounded too, and the run ends with error 13, not a crash.
@status 1
>>> input
10 DEF FNF(N)
20 IF N<1 THEN RETURN 0
30 RETURN ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((FNF(N-1)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))
40 FNEND
50 PRINT FNF(5000)
RUN
N
<<< output
10 DEF FNF(N)
20 IF N<1 THEN RETURN 0
30 RETURN ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((FNF(N-1)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))
40 FNEND
50 PRINT FNF(5000)
RUN
EXPRESSION TOO COMPLEX ERROR IN LINE    30
RETURN TO EDIT, OTHER KEY TO GO ON
READY



