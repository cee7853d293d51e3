# A RETURN into the middle of a line goes on under the terminator of the
# part of the line it returns to, which is remembered for the next return
# there.  A POKE that turns the THEN before it into ":" must make the next
# return find the line's end as its terminator, as a first reading of the
# line does, so that the ELSE after it is a syntax error; an edit that puts
# a THEN before the same place makes the return skip the ELSE part.
>>> input
10 ERRSET 900 : S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264)
20 FOR I = 1 TO 3
30 IF 1 THEN GOSUB 100 : PRINT "T"; ELSE PRINT "E";
40 NEXT I
50 PRINT : END
100 IF I < 3 THEN RETURN
110 FOR P = S TO E : IF PEEK(P) = 130 THEN POKE P, 152 : P = E
120 NEXT P : RETURN
900 PRINT "ERROR"; INFO(0) : END
RUN
LIST 30
30 X = 1 : GOSUB 200 : PRINT "U"; ELSE PRINT "F";
200 RETURN
RUN
30 IF 1 THEN GOSUB 200 : PRINT "U"; ELSE PRINT "F";
RUN
BYE
<<< output
10 ERRSET 900 : S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264)
20 FOR I = 1 TO 3
30 IF 1 THEN GOSUB 100 : PRINT "T"; ELSE PRINT "E";
40 NEXT I
50 PRINT : END
100 IF I < 3 THEN RETURN
110 FOR P = S TO E : IF PEEK(P) = 130 THEN POKE P, 152 : P = E
120 NEXT P : RETURN
900 PRINT "ERROR"; INFO(0) : END
RUN
TTTERRORSYNTAX ERROR IN LINE    30
READY
LIST 30

   30 IF 1: GOSUB 100: PRINT "T"; ELSE  PRINT "E";
30 X = 1 : GOSUB 200 : PRINT "U"; ELSE PRINT "F";
200 RETURN
RUN
UERRORSYNTAX ERROR IN LINE    30
READY
30 IF 1 THEN GOSUB 200 : PRINT "U"; ELSE PRINT "F";
RUN
UUU
READY
BYE

