# The break key at command level and in a running program: a backslash and
# AUTO off at command level, the STOP report while running (also after a
# pause with Ctrl-S, and inside PRINT, which CONT finishes), and a break
# with the key disabled by SYSTEM 5.
>>> input
10 PRINT "A"
20 PRINT "B"
30 PRINT "C"
LIST
\x03AUTO 100
\x03RUN
\x13X\x03CONT
RUN
\x13\x03CONT
10 SYSTEM 5: INPUT X
30 PRINT SYST(1);SYST(1)
RUN
5
\x03PRINT "AFTER"
<<< output
10 PRINT "A"
20 PRINT "B"
30 PRINT "C"
LIST

   10 PRINT "A"\\
AUTO 100
READY
100 \\
RUN
A
STOP IN LINE    10
CONT

B
C
READY
RUN
STOP IN LINE    10
CONT
A
B
C
READY
10 SYSTEM 5: INPUT X
30 PRINT SYST(1);SYST(1)
RUN
?5
B
 1 0
READY
PRINT "AFTER"
AFTER


