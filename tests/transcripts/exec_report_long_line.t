# An error in a line whose listing would not fit the listing buffer (many
# abbreviated statements expand as they are listed): the offer to edit,
# answered with CR, opens the editor at the line's start, which cannot show
# the line and reports it; the program stays in memory and the data file
# that was open gets its items and its end mark.
@status 1
>>> input
5 FILE #1; "D.DAT"
6 PRINT #1; "HELLO"
10 P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:X=1/0
RUN

LIST 5-6
<<< output
5 FILE #1; "D.DAT"
6 PRINT #1; "HELLO"
10 P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:P. 1:X=1/0
RUN
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
 1
DIVISION BY ZERO ERROR IN LINE    10
RETURN TO EDIT, OTHER KEY TO GO ON
LINE TOO LONG ERROR
LIST 5-6

    5 FILE #1;"D.DAT"
    6 PRINT #1;"HELLO"


<<< file D.DAT
HELLO
\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A