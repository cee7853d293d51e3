# INPUT that meets the end of the input ends a batch run with status 1:
# the program did not get what it asked for.  A timed INPUT too: the time
# limit cannot make input appear.
@option --batch
@args ASK
@status 1
@lf
>>> file ASK.BAS
10 INPUT A
20 PRINT A
30 INPUT (0,2) B
40 PRINT "NOT REACHED"
>>> input
5
<<< output
?
 5
?