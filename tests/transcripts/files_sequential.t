# Sequential data files: the bytes PRINT # writes (a number as PRINT writes
# it, a string as it is, each ended by CR LF, then 1Ah to the end of the
# 128-byte block), appending after a second FILE on any spelling of the
# name, READ # and its end-of-file branch, EOF, error 101 and REWIND.
@status 1
>>> input
10 FILE #1; "X.DAT"
20 A$ = "AB"
30 PRINT #1; 1, A$
40 CLOSE #1
50 FILE #1; "x.dat"
60 PRINT #1; -2.5, %6F2, 3
70 CLOSE #1
80 FILE #1; "X.DAT"
90 READ #1; A, B$, C, D$, N : PRINT "END MET"; EOF(1) : GOTO 110
100 PRINT "NOT REACHED"
110 PRINT A; B$; C; D$; N
120 REWIND #1
130 READ #1; A : PRINT "NO"
140 PRINT A; EOF(1)
150 READ #1; B$, C$, N, M
160 READ #1; N
RUN
N
<<< output
10 FILE #1; "X.DAT"
20 A$ = "AB"
30 PRINT #1; 1, A$
40 CLOSE #1
50 FILE #1; "x.dat"
60 PRINT #1; -2.5, %6F2, 3
70 CLOSE #1
80 FILE #1; "X.DAT"
90 READ #1; A, B$, C, D$, N : PRINT "END MET"; EOF(1) : GOTO 110
100 PRINT "NOT REACHED"
110 PRINT A; B$; C; D$; N
120 REWIND #1
130 READ #1; A : PRINT "NO"
140 PRINT A; EOF(1)
150 READ #1; B$, C$, N, M
160 READ #1; N
RUN
END MET 6
 1AB-2.5  3.00 0
 1 2
READ PAST END OF FILE ERROR IN LINE   160
RETURN TO EDIT, OTHER KEY TO GO ON
READY



<<< file X.DAT
 1
AB
-2.5
  3.00
\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A