# The command level: while a program is stopped, direct statements see its
# variables and its FOR loop survives them and their errors, so CONT goes
# on; a line typed meanwhile clears the variables and ends the stopped
# program (error 11).  A direct line holds one statement (IF with its THEN
# and ELSE parts is one); ":" cannot begin it; program-only statements give
# error 8.  SCRATCH in a running program ends it; a direct command in a
# program line gives error 117 (the key N declines the offer to edit; its
# line's end is then an empty line); CLEAR.  The last run failed, so the end
# of the input leaves with status 1.
@status 1
>>> input
10 FOR I=1 TO 3
20 PRINT I
30 IF I=2 THEN STOP
40 NEXT I
50 PRINT "END"
RUN
PRINT I*10
X=1:Y=2
GOTO 10
CONT
RUN
25 REM CHANGED
PRINT I
CONT
:PRINT 1
IF 1 THEN PRINT "YES" ELSE PRINT "NO"
IF 0 THEN PRINT "YES" ELSE PRINT "NO"
SCR
10 PRINT "BEFORE"
20 SCRATCH
30 PRINT "AFTER"
RUN
LIST
10 LIST
RUN
N
A=3
CLEAR
PRINT A
<<< output
10 FOR I=1 TO 3
20 PRINT I
30 IF I=2 THEN STOP
40 NEXT I
50 PRINT "END"
RUN
 1
 2
STOP IN LINE    30
PRINT I*10
 20
X=1:Y=2
SYNTAX ERROR
GOTO 10
ONLY IN A PROGRAM ERROR
CONT
 3
END
READY
RUN
 1
 2
STOP IN LINE    30
25 REM CHANGED
PRINT I
 0
CONT
CAN'T CONTINUE ERROR
:PRINT 1
SYNTAX ERROR
IF 1 THEN PRINT "YES" ELSE PRINT "NO"
YES
IF 0 THEN PRINT "YES" ELSE PRINT "NO"
NO
SCR
10 PRINT "BEFORE"
20 SCRATCH
30 PRINT "AFTER"
RUN
BEFORE
READY
LIST

10 LIST
RUN
COMMAND IN A PROGRAM ERROR IN LINE    10
RETURN TO EDIT, OTHER KEY TO GO ON
READY

A=3
CLEAR
PRINT A
 0


