# BYE prints CR LF twice and ends the process with status 0; what follows
# it is never read.
>>> input
PRINT 1
BYE
PRINT 2
<<< output
PRINT 1
 1
BYE

