# The pause and break keys arriving on the input: Ctrl-S halts a listing
# and the key after it is swallowed; Ctrl-C instead of that key breaks the
# listing (a backslash and a new line); Ctrl-C stops a running program,
# which CONT resumes; after SYSTEM 5 Ctrl-C does not stop the program but
# SYST(1) reports it once; a break during a program's key wait, once
# continued, prints message 55 and waits again for the rest of the line.
>>> input
10 REM A
20 REM B
30 REM C
LIST
\x13ZPRINT 5
LIST
\x13\x03PRINT 6
SCR
10 FOR I=1 TO 10000
20 NEXT I
30 PRINT "END"
RUN
\x03PRINT I
CONT
SCR
10 SYSTEM 5
20 INPUT A$
30 PRINT A$;SYST(1);SYST(1)
RUN
XY\x03Z
SCR
10 INPUT A$
20 PRINT A$
RUN
AB\x03PRINT 3
CONT
C
<<< output
10 REM A
20 REM B
30 REM C
LIST

   10 REM A
   20 REM B
   30 REM C
PRINT 5
 5
LIST

   10 REM A\\
PRINT 6
 6
SCR
10 FOR I=1 TO 10000
20 NEXT I
30 PRINT "END"
RUN
STOP IN LINE    10
PRINT I
 0
CONT
END
READY
SCR
10 SYSTEM 5
20 INPUT A$
30 PRINT A$;SYST(1);SYST(1)
RUN
?XYZ
XYZ 1 0
READY
SCR
10 INPUT A$
20 PRINT A$
RUN
?AB
STOP IN LINE    10
PRINT 3
 3
CONT

STILL WAITING FOR INPUT
C
ABC
READY


