# A marker byte 97h typed where no line number follows it: the statement
# scans stop at the end of the program instead of running past it.
# The bytes of the listing are compared as they are (--8bit).
@option --8bit
@status 1
>>> input
10 PRINT 1
20 X=\x97
RUN
N
<<< output
10 PRINT 1
20 X=\x97
RUN
SYNTAX ERROR IN LINE    20
RETURN TO EDIT, OTHER KEY TO GO ON
READY



