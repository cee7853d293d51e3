# TRACE and a Ctrl-C typed ahead in one run: the break waiting after the
# answer to the INPUT stops the program at the very next statement, with
# its mark not yet shown; after CONT every statement of the loop, decoded
# or not, shows its mark, and a second break typed after another answer
# stops it at once again.
>>> input
10 INPUT X
20 TRACE ON
30 K = K + 1 : IF K < 3 THEN 30
40 INPUT Y
50 K = K + 1 : IF K < 6 THEN 50
60 TRACE OFF : PRINT K
RUN
5
\x03CONT
6
\x03PRINT K
CONT
BYE
<<< output
10 INPUT X
20 TRACE ON
30 K = K + 1 : IF K < 3 THEN 30
40 INPUT Y
50 K = K + 1 : IF K < 6 THEN 50
60 TRACE OFF : PRINT K
RUN
?5
STOP IN LINE    20
CONT
[30][30][30][30][30][30][40]?6
STOP IN LINE    50
PRINT K
 3
CONT
[50][50][50][50][50][50][60] 6
READY
BYE

