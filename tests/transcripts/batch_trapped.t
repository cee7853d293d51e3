# An error the program traps is no failure: the run ends by its last line
# with status 0.
@option --batch
@args TRAP
@lf
>>> file TRAP.BAS
10 ERRSET 40
20 PRINT 1/0
30 END
40 PRINT "TRAPPED"
<<< output
TRAPPED
