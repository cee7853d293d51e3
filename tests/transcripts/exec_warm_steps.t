# The step from the end of a statement to the next one, once the run loop
# remembers it: a POKE that turns the ":" after a warm LET into ELSE makes
# the next run of that LET end in error 42 there, as the first run of the
# changed text does, also when the POKE runs inside that LET (in the body
# of the function its expression calls, after its step was taken); TRACE
# marks every statement of warm multi-statement
# lines, jumps, THEN parts and a GOSUB's return in the middle of a line.
>>> input
10 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264)
20 FOR I = 1 TO 3
30 A = I : B = B + 1 : PRINT A; B
40 IF I = 2 THEN GOSUB 500
50 NEXT I
60 END
500 FOR P = S TO E - 3 : IF PEEK(P) = 49 AND PEEK(P + 1) = 152 AND PEEK(P + 2) = 155 THEN POKE P + 1, 129 : P = E
510 NEXT P : RETURN
RUN
\x1BLIST 30
RUN
\x1BSCR
10 FOR I = 1 TO 2 : A = I : NEXT I : PRINT A
20 K = K + 1 : IF K < 3 THEN 20 ELSE PRINT K : GOSUB 40 : END
40 PRINT "G"; : RETURN
TRACE ON
RUN
TRACE OFF
RUN
SCR
10 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264) : P = 0 : A = 0
20 FOR I = 1 TO 4
30 A = FNP(I) : PRINT A;
40 NEXT I
50 PRINT : END
60 DEF FNP(N)
70 IF N = 3 THEN GOSUB 500
80 RETURN N * 10
90 FNEND
500 FOR P = S TO E - 3 : IF PEEK(P) = 41 AND PEEK(P + 1) = 152 AND PEEK(P + 2) = 155 THEN POKE P + 1, 129 : P = E
510 NEXT P : RETURN
RUN
\x1BBYE
<<< output
10 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264)
20 FOR I = 1 TO 3
30 A = I : B = B + 1 : PRINT A; B
40 IF I = 2 THEN GOSUB 500
50 NEXT I
60 END
500 FOR P = S TO E - 3 : IF PEEK(P) = 49 AND PEEK(P + 1) = 152 AND PEEK(P + 2) = 155 THEN POKE P + 1, 129 : P = E
510 NEXT P : RETURN
RUN
 1 1
 2 2
SYNTAX ERROR IN LINE    30
RETURN TO EDIT, OTHER KEY TO GO ON
READY
LIST 30

   30 A=I: B=B+1 ELSE  PRINT A;B
RUN
SYNTAX ERROR IN LINE    30
RETURN TO EDIT, OTHER KEY TO GO ON
READY
SCR
10 FOR I = 1 TO 2 : A = I : NEXT I : PRINT A
20 K = K + 1 : IF K < 3 THEN 20 ELSE PRINT K : GOSUB 40 : END
40 PRINT "G"; : RETURN
TRACE ON
RUN
[10][10][10][10][10][10] 2
[20][20][20][20][20][20] 3
[20][40]G[40][20]
READY
TRACE OFF
RUN
 2
 3
G
READY
SCR
10 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264) : P = 0 : A = 0
20 FOR I = 1 TO 4
30 A = FNP(I) : PRINT A;
40 NEXT I
50 PRINT : END
60 DEF FNP(N)
70 IF N = 3 THEN GOSUB 500
80 RETURN N * 10
90 FNEND
500 FOR P = S TO E - 3 : IF PEEK(P) = 41 AND PEEK(P + 1) = 152 AND PEEK(P + 2) = 155 THEN POKE P + 1, 129 : P = E
510 NEXT P : RETURN
RUN
 10 20
SYNTAX ERROR IN LINE    30
RETURN TO EDIT, OTHER KEY TO GO ON
READY
BYE

