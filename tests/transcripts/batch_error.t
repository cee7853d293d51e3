# An untrapped error ends a batch run with status 1 after its report; no
# offer to edit is made, so the next input byte stays the program's (here
# nobody reads it).
@option -b
@args DIV
@status 1
@lf
>>> file DIV.BAS
10 PRINT "BEFORE"
20 PRINT 1/0
30 PRINT "AFTER"
>>> input
10 PRINT 1
<<< output
BEFORE
DIVISION BY ZERO ERROR IN LINE    20
