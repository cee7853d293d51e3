# A batch run uses the plain-terminal description whatever the block says:
# an ANSI-configured executable sends no cursor or colour sequences.
@preset ansi
@option --batch
@args PLAIN
@lf
>>> file PLAIN.BAS
10 PRINT "A";TAB(10);"B"
20 PRINT "C"
<<< output
A         B
C
