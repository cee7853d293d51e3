# LETs and IFs whose expressions were linked by their first runs (a sum,
# a function, an operator, a chain, a comparison), changed under those
# links: a POKE into a literal of a warm sum and into a name of a warm
# comparison, an edited line, REN, CHAIN to a program whose statements stand
# where the first program's did, and the stack meeting the variables inside
# a warm statement.  Each gives what a first reading of the text gives.
>>> input
10 K = 0 : C1 = 55 : C2 = 46 : C3 = 51
20 K = K + 7.31 : A = SIN(K) : B = K ^ 2 : D = K / 2 * 3 + 4 - 5 : F = K - 1
30 IF K < 30 THEN 20
40 PRINT K; A; B; D; F
50 IF R = 0 THEN R = 1 : GOSUB 900 : POKE P + 2, 57 : K = 0 : GOTO 20
60 ZQB = 5 : ZQC = 2 : K = 0
70 K = K + 1 : IF K < ZQB THEN 70
80 PRINT K
90 IF Q = 0 THEN Q = 1 : C1 = 90 : C2 = 81 : C3 = 66 : GOSUB 900 : POKE P + 2, 67 : GOTO 60
100 END
900 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264) : P = 0
910 FOR I = S TO E - 3
920 IF PEEK(I) = C1 AND PEEK(I + 1) = C2 AND PEEK(I + 2) = C3 THEN P = I
930 NEXT I
940 RETURN
RUN
LIST 20
LIST 70
SCR
10 K = 0
20 K = K + 1.5 : A = SQR(K) : IF K < 9 THEN 20
30 PRINT K; A
RUN
20 K = K + 2.5 : A = LOG(K) : IF K < 9 THEN 20
RUN
REN 100, 5
RUN
LIST
SCR
10 GOTO 20
20 Y = 9 : X = X + 1 : Z = X * 2 + Y / 3 : IF X < 3 THEN 20
30 PRINT X; Y; Z
SAVE CLINK,T
SCR
10 GOTO 40
20 Y = 7 : X = X + 2 : Z = X * 3 + Y / 7 : IF X < 9 THEN 20
30 PRINT X; Y; Z : CHAIN "CLINK"
40 COM X : GOTO 20
RUN
SCR
10 DIM Q(2000), A$(1) : K = 1
20 A = K ^ 2 : B = K + 1 : IF K < 1E30 THEN GOSUB 20
RUN
Q
PRINT A; B
BYE
<<< output 12
10 K = 0 : C1 = 55 : C2 = 46 : C3 = 51
20 K = K + 7.31 : A = SIN(K) : B = K ^ 2 : D = K / 2 * 3 + 4 - 5 : F = K - 1
30 IF K < 30 THEN 20
40 PRINT K; A; B; D; F
50 IF R = 0 THEN R = 1 : GOSUB 900 : POKE P + 2, 57 : K = 0 : GOTO 20
60 ZQB = 5 : ZQC = 2 : K = 0
70 K = K + 1 : IF K < ZQB THEN 70
80 PRINT K
90 IF Q = 0 THEN Q = 1 : C1 = 90 : C2 = 81 : C3 = 66 : GOSUB 900 : POKE P + 2, 67 : GOTO 60
100 END
900 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264) : P = 0
910 FOR I = S TO E - 3
920 IF PEEK(I) = C1 AND PEEK(I + 1) = C2 AND PEEK(I + 2) = C3 THEN P = I
930 NEXT I
940 RETURN
RUN
 36.55-.912400779378 1335.9024999 53.825 35.55
 31.64 .222203084767 1001.0895999 46.46 30.64
 5
 2
READY
LIST 20

   20 K=K+7.91: A=SIN(K): B=K^2: D=K/2*3+4-5: F=K-1
LIST 70

   70 K=K+1: IF K<ZQC THEN 70
SCR
10 K = 0
20 K = K + 1.5 : A = SQR(K) : IF K < 9 THEN 20
30 PRINT K; A
RUN
 9 3
READY
20 K = K + 2.5 : A = LOG(K) : IF K < 9 THEN 20
RUN
 10 2.30258509299
READY
REN 100, 5
READY
RUN
 10 2.30258509299
READY
LIST

  100 K=0
  105 K=K+2.5: A=LOG(K): IF K<9 THEN 105
  110 PRINT K;A
SCR
10 GOTO 20
20 Y = 9 : X = X + 1 : Z = X * 2 + Y / 3 : IF X < 3 THEN 20
30 PRINT X; Y; Z
SAVE CLINK,T
READY
SCR
10 GOTO 40
20 Y = 7 : X = X + 2 : Z = X * 3 + Y / 7 : IF X < 9 THEN 20
30 PRINT X; Y; Z : CHAIN "CLINK"
40 COM X : GOTO 20
RUN
 10 7 31

 11 9 25
READY
SCR
10 DIM Q(2000), A$(1) : K = 1
20 A = K ^ 2 : B = K + 1 : IF K < 1E30 THEN GOSUB 20
RUN
OUT OF MEMORY ERROR IN LINE    20
RETURN TO EDIT, OTHER KEY TO GO ON
READY

PRINT A; B
 1 2
BYE

<<< output 8
10 K = 0 : C1 = 55 : C2 = 46 : C3 = 51
20 K = K + 7.31 : A = SIN(K) : B = K ^ 2 : D = K / 2 * 3 + 4 - 5 : F = K - 1
30 IF K < 30 THEN 20
40 PRINT K; A; B; D; F
50 IF R = 0 THEN R = 1 : GOSUB 900 : POKE P + 2, 57 : K = 0 : GOTO 20
60 ZQB = 5 : ZQC = 2 : K = 0
70 K = K + 1 : IF K < ZQB THEN 70
80 PRINT K
90 IF Q = 0 THEN Q = 1 : C1 = 90 : C2 = 81 : C3 = 66 : GOSUB 900 : POKE P + 2, 67 : GOTO 60
100 END
900 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264) : P = 0
910 FOR I = S TO E - 3
920 IF PEEK(I) = C1 AND PEEK(I + 1) = C2 AND PEEK(I + 2) = C3 THEN P = I
930 NEXT I
940 RETURN
RUN
 36.55-.91240096 1335.902 53.825 35.55
 31.64 .22220266 1001.089 46.46 30.64
 5
 2
READY
LIST 20

   20 K=K+7.91: A=SIN(K): B=K^2: D=K/2*3+4-5: F=K-1
LIST 70

   70 K=K+1: IF K<ZQC THEN 70
SCR
10 K = 0
20 K = K + 1.5 : A = SQR(K) : IF K < 9 THEN 20
30 PRINT K; A
RUN
 9 3
READY
20 K = K + 2.5 : A = LOG(K) : IF K < 9 THEN 20
RUN
 10 2.3025851
READY
REN 100, 5
READY
RUN
 10 2.3025851
READY
LIST

  100 K=0
  105 K=K+2.5: A=LOG(K): IF K<9 THEN 105
  110 PRINT K;A
SCR
10 GOTO 20
20 Y = 9 : X = X + 1 : Z = X * 2 + Y / 3 : IF X < 3 THEN 20
30 PRINT X; Y; Z
SAVE CLINK,T
READY
SCR
10 GOTO 40
20 Y = 7 : X = X + 2 : Z = X * 3 + Y / 7 : IF X < 9 THEN 20
30 PRINT X; Y; Z : CHAIN "CLINK"
40 COM X : GOTO 20
RUN
 10 7 31

 11 9 25
READY
SCR
10 DIM Q(2000), A$(1) : K = 1
20 A = K ^ 2 : B = K + 1 : IF K < 1E30 THEN GOSUB 20
RUN
OUT OF MEMORY ERROR IN LINE    20
RETURN TO EDIT, OTHER KEY TO GO ON
READY

PRINT A; B
 1 2
BYE

