# A variable made by a direct statement stays when the next line fails
# before any statement of its own runs: a direct command's error, a refused
# line number, a stored line refused for its number.
>>> input
10 PRINT 1
20 PRINT 2
A=7
DEL 15
PRINT A
B=8
15
PRINT B
C=9
LIST 40
PRINT C
<<< output
10 PRINT 1
20 PRINT 2
A=7
DEL 15
NO SUCH LINE ERROR
PRINT A
 7
B=8
15
NO SUCH LINE TO DELETE ERROR
PRINT B
 8
C=9
LIST 40
NO SUCH LINE ERROR
PRINT C
 9


