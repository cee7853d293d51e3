# The end of the input leaves as BYE does, with status 1 when the last
# program run ended in an untrapped error.
@status 1
>>> input
10 PRINT 1/0
RUN
<<< output
10 PRINT 1/0
RUN
DIVISION BY ZERO ERROR IN LINE    10
RETURN TO EDIT, OTHER KEY TO GO ON

