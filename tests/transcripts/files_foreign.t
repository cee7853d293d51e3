# Files this system did not write: a last block shorter than 128 bytes is
# completed with 1Ah from the file's length on (an unfinished last item is
# not an item); a file without 1Ah whose data ends exactly at a block end
# reads to its end without a failure, and refuses to be appended to (40);
# a short file is appended to at its length.
>>> file NOMARK.DAT
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
AB
>>> file FOREIGN.TXT raw
HELLO\x0D
WORLD\x0D
TAIL
>>> input
10 FILE #1; "NOMARK.DAT"
20 N = 0
30 READ #1; A$ : PRINT "ITEMS"; N; A$; EOF(1) : GOTO 60
40 N = N + 1
50 GOTO 30
60 CLOSE #1
70 FILE #1; "NOMARK.DAT"
80 ERRSET 100
90 PRINT #1; "MORE"
100 PRINT INFO(0)
110 FILE #2; "FOREIGN.TXT"
120 READ #2; A$, B$, C$ : PRINT A$; " "; B$; " AND THE END"; EOF(2) : GOTO 140
130 PRINT "NOT REACHED"
140 CLOSE #2
150 FILE #2; "FOREIGN.TXT"
160 PRINT #2; "NEW"
170 CLOSE #2
RUN
<<< output
10 FILE #1; "NOMARK.DAT"
20 N = 0
30 READ #1; A$ : PRINT "ITEMS"; N; A$; EOF(1) : GOTO 60
40 N = N + 1
50 GOTO 30
60 CLOSE #1
70 FILE #1; "NOMARK.DAT"
80 ERRSET 100
90 PRINT #1; "MORE"
100 PRINT INFO(0)
110 FILE #2; "FOREIGN.TXT"
120 READ #2; A$, B$, C$ : PRINT A$; " "; B$; " AND THE END"; EOF(2) : GOTO 140
130 PRINT "NOT REACHED"
140 CLOSE #2
150 FILE #2; "FOREIGN.TXT"
160 PRINT #2; "NEW"
170 CLOSE #2
RUN
ITEMS 32AB 6
FILE HAS NO END MARK ERROR IN LINE    90
HELLO WORLD AND THE END 6
READY


<<< file FOREIGN.TXT
HELLO
WORLD
TAIL\x0ANEW
\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A