# A batch run: the program's own output and nothing else (no banner, no
# free-memory notice, no echo of the lines INPUT reads from the pipe), line
# ends LF on a pipe, and the end of the program ends the process with
# status 0; what the program did not read is left unread.
@option --batch
@args SUM
@lf
>>> file SUM.BAS
10 INPUT A
20 INPUT "AND ",B
30 PRINT A+B
>>> input
3
4
10 PRINT 1
<<< output
?
AND 
 7
