# Unary minus and NOT in expressions run from their decoded form, changed
# under caches made warm by their own run: a POKE that turns a minus into
# NOT in the text, an edited line, REN, and errors raised under a minus and
# trapped.  Each gives what a first reading of the text gives, as the
# direct lines (never decoded) show.
>>> input
5 S = 0 : E = 0 : I = 0 : P = 0 : A = 3 : B = 2
10 FOR J = 1 TO 4
20 PRINT -A * B + NOT B; -(A - B) ^ 2; NOT A - 3 OR B * -A < -5
30 IF J = 3 THEN GOSUB 900 : POKE P, 230
40 NEXT J
50 END
900 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264)
910 FOR I = S TO E - 2
920 IF PEEK(I) = 220 AND PEEK(I + 1) = 65 AND P = 0 THEN P = I
930 NEXT I
940 RETURN
RUN
LIST 20
PRINT NOT A * B + NOT B; -(A - B) ^ 2; NOT A - 3 OR B * -A < -5
SCR
10 K = 0
20 PRINT -K * 2 - -K; NOT K;
30 K = K + 1 : IF K < 3 THEN 20
RUN
20 PRINT NOT K * 2 + -K;
RUN
REN 20, 10
RUN
LIST
SCR
10 ERRSET 100
20 X = -LOG(K - 1) * 2 + NOT K
30 PRINT "X ="; X
40 K = K + 1 : IF K < 4 THEN 20
50 END
100 PRINT "ERROR"; INFO(0) : K = K + 1 : GOTO 10
RUN
<<< output
5 S = 0 : E = 0 : I = 0 : P = 0 : A = 3 : B = 2
10 FOR J = 1 TO 4
20 PRINT -A * B + NOT B; -(A - B) ^ 2; NOT A - 3 OR B * -A < -5
30 IF J = 3 THEN GOSUB 900 : POKE P, 230
40 NEXT J
50 END
900 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264)
910 FOR I = S TO E - 2
920 IF PEEK(I) = 220 AND PEEK(I + 1) = 65 AND P = 0 THEN P = I
930 NEXT I
940 RETURN
RUN
-6-1 1
-6-1 1
-6-1 1
 0-1 1
READY
LIST 20

   20 PRINT  NOT A*B+ NOT B;-(A-B)^2; NOT A-3 OR B*-A<-5
PRINT NOT A * B + NOT B; -(A - B) ^ 2; NOT A - 3 OR B * -A < -5
 0-1 1
SCR
10 K = 0
20 PRINT -K * 2 - -K; NOT K;
30 K = K + 1 : IF K < 3 THEN 20
RUN
 0 1-1 0-2 0
READY
20 PRINT NOT K * 2 + -K;
RUN
 2-1-2
READY
REN 20, 10
READY
RUN
 2-1-2
READY
LIST

   20 K=0
   30 PRINT  NOT K*2+-K;
   40 K=K+1: IF K<3 THEN 30
SCR
10 ERRSET 100
20 X = -LOG(K - 1) * 2 + NOT K
30 PRINT "X ="; X
40 K = K + 1 : IF K < 4 THEN 20
50 END
100 PRINT "ERROR"; INFO(0) : K = K + 1 : GOTO 10
RUN
ERRORARGUMENT OUT OF RANGE ERROR IN LINE    20
ERRORARGUMENT OUT OF RANGE ERROR IN LINE    20
X = 0
12|X =-1.3862943611
8|X =-1.3862944
READY


