# Console output on a terminal without cursor addressing: the backslash
# escapes of printed strings, the underscore (shown as itself on the host),
# the column that the print zones count from (an underscore counts, a
# backspace does not), and control characters typed
# on a command line (first on the line: sent to the terminal and dropped;
# after text: entered as backslash and letter).
>>> input
PRINT "A\\GB"
PRINT "\\\\"
PRINT "\\[[7m"
10 PRINT "AB\\";
20 PRINT "YZ"
RUN
PRINT "A_";"B"
PRINT "___","X"
PRINT "_\\H_","X"
\x07PRINT 1
PRINT "A\x07"
<<< output
PRINT "A\\GB"
A\x07B
PRINT "\\\\"
\\
PRINT "\\[[7m"
\x1B[7m
10 PRINT "AB\\";
20 PRINT "YZ"
RUN
AB\x19Z
READY
PRINT "A_";"B"
A_B
PRINT "___","X"
___           X
PRINT "_\\H_","X"
_\x08_            X
\x07PRINT 1
 1
PRINT "A\\G"
A\x07


