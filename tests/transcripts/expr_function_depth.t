# A function body counts its nesting afresh, as it runs on an emptied machine
# stack: recursion and deep nesting around a call are limited only by memory
# (error 9, after which the stack is empty again).
# The run ends in an untrapped error, so the interpreter leaves with status 1.
@status 1
>>> input
10 DEF FNF(N)
20 IF N=0 THEN RETURN 0
30 RETURN 1+FNF(N-1)
40 FNEND
50 DEF FNS(X)=X+((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))
60 PRINT FNF(300);((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((FNS(1)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))
70 PRINT FNF(20000)
RUN
G
PRINT FREE(0)>50000
<<< output
10 DEF FNF(N)
20 IF N=0 THEN RETURN 0
30 RETURN 1+FNF(N-1)
40 FNEND
50 DEF FNS(X)=X+((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))
60 PRINT FNF(300);((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((FNS(1)))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))
70 PRINT FNF(20000)
RUN
 300 2
OUT OF MEMORY ERROR IN LINE    20
RETURN TO EDIT, OTHER KEY TO GO ON
READY

PRINT FREE(0)>50000
 1


