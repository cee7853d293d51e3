# LPRINT: the printer keeps its own column apart from the console's, TAB and
# zones count on it; an error inside LPRINT taken by ERRSET gives the console
# back; in direct mode the printer gets the leading new line.
>>> input
10 PRINT "ABCDEF";
20 LPRINT "XY";
30 LPRINT TAB(4);"Z",1
40 PRINT TAB(8);"C"
50 ERRSET 80
60 LPRINT "Q";1/0
70 END
80 PRINT "BACK ON THE CONSOLE"
90 LPRINT "NEXT"
RUN
LPRINT "DIRECT"
<<< output
10 PRINT "ABCDEF";
20 LPRINT "XY";
30 LPRINT TAB(4);"Z",1
40 PRINT TAB(8);"C"
50 ERRSET 80
60 LPRINT "Q";1/0
70 END
80 PRINT "BACK ON THE CONSOLE"
90 LPRINT "NEXT"
RUN
ABCDEF  C
BACK ON THE CONSOLE
READY
LPRINT "DIRECT"


<<< file PRINTER.TXT
XY  Z          1
QNEXT

DIRECT
