# A program named on the command line that cannot be read: XEQ's error is
# reported as a direct statement's would be, and the command level goes
# on without the ready prompt; it counts as a run that failed, so the end
# of the input leaves with status 1.
@status 1
@args NOSUCH
>>> input
PRINT 5
<<< output


CAN'T READ FILE ERROR
PRINT 5
 5


