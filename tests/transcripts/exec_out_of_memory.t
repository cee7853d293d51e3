# A GOSUB that calls itself until its frames fill the memory: error 9 in
# the GOSUB's own line, and the ControlStack emptied before the report (the
# RETURN that follows finds no frame).  \x1B answers the offer to edit.
@status 1
>>> input
10 GOSUB 10
20 RETURN
RUN
\x1BRUN 20
<<< output
10 GOSUB 10
20 RETURN
RUN
OUT OF MEMORY ERROR IN LINE    10
RETURN TO EDIT, OTHER KEY TO GO ON
READY
RUN 20
RETURN WITHOUT GOSUB ERROR IN LINE    20
RETURN TO EDIT, OTHER KEY TO GO ON

