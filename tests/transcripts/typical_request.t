# The typical request: a line typed, then RUN; the quotient in each width.
>>> input
10 PRINT 2/3
RUN
<<< output 12
10 PRINT 2/3
RUN
 .666666666667
READY


<<< output 8
10 PRINT 2/3
RUN
 .66666667
READY


