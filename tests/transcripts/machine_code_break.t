# Ctrl-C stops a routine that loops (SPIN: a BIOS key read, then a loop
# until a byte of its own segment is set) at STOP inside the CALL; direct
# statements meanwhile set the byte, and CONT goes on with the routine where
# it was: it returns the key it read before the break, and the mark only
# its loop sets, though another CALL ran meanwhile at the command level.  The key typed for the routine is not taken by the
# keyboard checks between statements or between slices.  In direct mode
# the break ends the CALL with a backslash.  A Ctrl-C read by DOS function
# 08h (ECHO) is a break too, and after CONT the routine reads on; its DOS
# output counts in the print column, so STOP starts a new line.
@copy SPIN.EXE
@copy ECHO.EXE
>>> input
10 LOAD "SPIN",S
20 PRINT "START": X=CALL(S)
30 PRINT X-256;INT(X/256)
RUN
K\x03SEGMENT 12288
POKE 0,187
POKE 1,9
POKE 2,0
POKE 3,203
PRINT CALL(12288)
SEGMENT S
PRINT PEEK(2)
POKE 2,1
CONT
POKE 2,0
PRINT CALL(S)
Z\x03PRINT "BACK"
SCR
10 LOAD "ECHO",E
20 PRINT CALL(E)
RUN
AB\x03CONT
C
<<< output
10 LOAD "SPIN",S
20 PRINT "START": X=CALL(S)
30 PRINT X-256;INT(X/256)
RUN
START
STOP IN LINE    20
SEGMENT 12288
POKE 0,187
POKE 1,9
POKE 2,0
POKE 3,203
PRINT CALL(12288)
 9
SEGMENT S
PRINT PEEK(2)
 0
POKE 2,1
CONT
 75 1
READY
POKE 2,0
PRINT CALL(S)
\\
PRINT "BACK"
BACK
SCR
10 LOAD "ECHO",E
20 PRINT CALL(E)
RUN
AB
STOP IN LINE    20
CONT
C 3
READY


