# A routine that CALL runs rewrites a digit of a numeric literal in the
# program text, after the line holding it has run once: the next run of the
# line reads the new digit.
>>> input
5 S = 0 : E = 0 : I = 0 : P = 0 : C1 = 49 : C2 = 49 : C3 = 49 : Q = 0
6 GOSUB 900 : GOSUB 800
10 FOR J = 1 TO 2
20 X = 11111
30 PRINT X;
40 IF J = 1 THEN Q = CALL(12288)
50 NEXT J
60 PRINT : END
800 Q = P + 2 : SEGMENT 12288 : POKE 0, 198 : POKE 1, 6 : POKE 2, Q - 256 * INT(Q / 256)
810 POKE 3, INT(Q / 256) : POKE 4, 55 : POKE 5, 203 : SEGMENT 4096 : RETURN
900 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264)
910 FOR I = S TO E - 3
920 IF PEEK(I) = C1 AND PEEK(I + 1) = C2 AND PEEK(I + 2) = C3 THEN P = I
930 NEXT I
940 RETURN
RUN
LIST 20
<<< output
5 S = 0 : E = 0 : I = 0 : P = 0 : C1 = 49 : C2 = 49 : C3 = 49 : Q = 0
6 GOSUB 900 : GOSUB 800
10 FOR J = 1 TO 2
20 X = 11111
30 PRINT X;
40 IF J = 1 THEN Q = CALL(12288)
50 NEXT J
60 PRINT : END
800 Q = P + 2 : SEGMENT 12288 : POKE 0, 198 : POKE 1, 6 : POKE 2, Q - 256 * INT(Q / 256)
810 POKE 3, INT(Q / 256) : POKE 4, 55 : POKE 5, 203 : SEGMENT 4096 : RETURN
900 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264)
910 FOR I = S TO E - 3
920 IF PEEK(I) = C1 AND PEEK(I + 1) = C2 AND PEEK(I + 2) = C3 THEN P = I
930 NEXT I
940 RETURN
RUN
 11111 11117
READY
LIST 20

   20 X=11117


