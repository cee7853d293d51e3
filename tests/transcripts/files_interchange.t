# Data files written by one build are read by the other: W12.DAT and W8.DAT
# hold exactly what TARN12 and TARN8 write for the same PRINT # (the
# numbers at each build's width; the bytes of each are checked where they
# are written, see files_host_test.py); a value read is rounded to the
# reading build's width.
>>> file W12.DAT
 .666666666667
 1E+ 20
-.142857142857
 123456789.123
TEXT
\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A
>>> file W8.DAT
 .66666667
 1E+ 20
-.14285714
 1.2345679E+  8
TEXT
\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A
>>> input
10 FOR F = 1 TO 2
20 IF F = 1 THEN FILE #1; "W12.DAT" ELSE FILE #1; "W8.DAT"
30 READ #1; A, B, C, D, E$
40 PRINT A; B; C; D; E$
50 CLOSE #1
60 NEXT F
RUN
<<< output
10 FOR F = 1 TO 2
20 IF F = 1 THEN FILE #1; "W12.DAT" ELSE FILE #1; "W8.DAT"
30 READ #1; A, B, C, D, E$
40 PRINT A; B; C; D; E$
50 CLOSE #1
60 NEXT F
RUN
12| .666666666667 1E+ 20-.142857142857 123456789.123TEXT
12| .66666667 1E+ 20-.14285714 123456790TEXT
8| .66666667 1E+ 20-.14285714 1.2345679E+  8TEXT
8| .66666667 1E+ 20-.14285714 1.2345679E+  8TEXT
READY


