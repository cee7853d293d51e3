# INPUT(x) takes a key that is waiting (here the typed-ahead line) without
# echoing it, and gives the empty string when none is.
>>> input
10 A$=INPUT(0)+INPUT(0)
20 PRINT LEN(A$);A$
RUN
Q
RUN
<<< output
10 A$=INPUT(0)+INPUT(0)
20 PRINT LEN(A$);A$
RUN
 2Q\x0D
READY
RUN
 0
READY


