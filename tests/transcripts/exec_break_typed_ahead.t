# A Ctrl-C that is already in the input when a statement ends stops the
# program at the next statement, whatever the count of statements run
# before: typed after the answer to an INPUT in the middle of a run, it
# stops the loop after the INPUT with K as the INPUT left it.
>>> input
10 K = 0
20 K = K + 1 : IF K < 100 THEN 20
30 INPUT X
40 K = K + 1 : IF K < 100000 THEN 40
50 PRINT "DONE"; K
RUN
5
\x03PRINT K
CONT
<<< output
10 K = 0
20 K = K + 1 : IF K < 100 THEN 20
30 INPUT X
40 K = K + 1 : IF K < 100000 THEN 40
50 PRINT "DONE"; K
RUN
?5
STOP IN LINE    40
PRINT K
 100
CONT
DONE 100000
READY


