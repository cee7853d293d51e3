# --8bit: the console streams carry the bytes as they are, both ways.
@option --8bit
>>> input
PRINT CHR(130)
A$="\xC3\xA9"
PRINT LEN(A$);ASC(A$)
<<< output
PRINT CHR(130)
\x82
A$="\xC3\xA9"
PRINT LEN(A$);ASC(A$)
 2 195


