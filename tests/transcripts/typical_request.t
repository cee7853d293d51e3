# The typical request: a line typed, then RUN; the quotient in each width.
>>> input
10 PRINT 2/3
RUN
<<< output
10 PRINT 2/3
RUN
12| .666666666667
8| .66666667
READY


