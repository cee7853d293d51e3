# STOP ends a batch run as END does (status 0), after its report; there is
# no command level to wait at, so CONT in the input is never read.
@option --batch
@args HALT
@lf
>>> file HALT.BAS
10 PRINT "ONE"
20 STOP
30 PRINT "TWO"
>>> input
CONT
<<< output
ONE
STOP IN LINE    20
