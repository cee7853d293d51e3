# INPUT: values split at commas, "??" for a missing value, message 116 and
# the whole statement again for extra values or a bad number, strings taking
# the rest of the line, the prompt forms, the leading-comma form that stays on
# the line, the errors of the statement, and bad input under an ERRSET trap.
>>> input
10 INPUT A,B
20 PRINT A+B
30 INPUT A,B
40 PRINT A;B
50 INPUT A,B
60 PRINT A;B
70 INPUT A$
80 PRINT "[";A$;"]"
90 INPUT "N=",N
100 INPUT ,C
110 PRINT "/";C
120 INPUT A
130 PRINT A
140 INPUT A$,B$
150 PRINT A$;"|";B$
RUN
1,2
1
2
1,2,3
4,5
  "x", y
7
8

9
AB,C
DE
INPUT (5,0) A
INPUT "ABC
INPUT "ABC" A
INPUT X
-1.5E1
PRINT X
SCR
10 ERRSET 50
20 INPUT A
30 END
50 PRINT INFO(0)
RUN
X
<<< output
10 INPUT A,B
20 PRINT A+B
30 INPUT A,B
40 PRINT A;B
50 INPUT A,B
60 PRINT A;B
70 INPUT A$
80 PRINT "[";A$;"]"
90 INPUT "N=",N
100 INPUT ,C
110 PRINT "/";C
120 INPUT A
130 PRINT A
140 INPUT A$,B$
150 PRINT A$;"|";B$
RUN
?1,2
 3
?1
??2
 1 2
?1,2,3

REENTER?4,5
 4 5
?  "x", y
[  "x", y]
N=7
?8/ 8
?

REENTER?9
 9
?AB,C
??DE
AB,C|DE
READY
INPUT (5,0) A
ONLY IN A PROGRAM ERROR
INPUT "ABCABC
PROMPT NOT CLOSED ERROR
INPUT "ABC" AABC
SYNTAX: MISSING CHARACTER , ERROR
INPUT X?-1.5E1
PRINT X
-15
SCR
10 ERRSET 50
20 INPUT A
30 END
50 PRINT INFO(0)
RUN
?X
BAD INPUT ERROR IN LINE    20
READY


