# A Ctrl-C already in the input stops a loop whose statements run decoded
# at the very next statement: typed after the answer to the INPUT that
# follows a first loop, it stops the program before the second loop starts.
>>> input
10 FOR I = 1 TO 500 : K = K + 1 : NEXT I
20 INPUT X
30 FOR I = 1 TO 100000
40 K = K + 1
50 NEXT I
60 PRINT "DONE"; K
RUN
5
\x03PRINT I; K
CONT
BYE
<<< output
10 FOR I = 1 TO 500 : K = K + 1 : NEXT I
20 INPUT X
30 FOR I = 1 TO 100000
40 K = K + 1
50 NEXT I
60 PRINT "DONE"; K
RUN
?5
STOP IN LINE    30
PRINT I; K
 500 500
CONT
DONE 100500
READY
BYE

