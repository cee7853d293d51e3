# An executable that was never configured runs a batch script on the
# plain terminal, with the English message texts.
@preset none
@option --batch
@args OOPS
@status 1
@lf
>>> file OOPS.BAS
10 PRINT "RUNS"
20 X=SQR(-1)
<<< output
RUNS
ARGUMENT OUT OF RANGE ERROR IN LINE    20
