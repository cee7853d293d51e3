# A marker byte 97h typed at the end of a THEN part, so that its three-byte
# step takes the line's CR: IF's search for an ELSE stops at the end of the
# program instead of reading on into the variables, where A$ holds the bytes
# of ELSE PRINT "HACKED".  (RUN 5 leaves out the DEF scan, which would meet
# the marker first.)
# The bytes of the listing are compared as they are (--8bit).
@option --8bit
@status 1
>>> input
5 A$=CHR(129)+CHR(155)+CHR(34)+"HACKED"+CHR(34)
10 IF 0 THEN X=\x97
RUN 5
N
<<< output
5 A$=CHR(129)+CHR(155)+CHR(34)+"HACKED"+CHR(34)
10 IF 0 THEN X=\x97
RUN 5
SYNTAX ERROR IN LINE    10
RETURN TO EDIT, OTHER KEY TO GO ON
READY



