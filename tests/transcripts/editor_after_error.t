# The offer to edit answered with CR opens the editor; a line opened there
# moves the program over the variables, which are cleared before the next
# direct statement uses them.
@status 1
>>> input
10 X=1/0
20 END
RUN
\x0D\x0D\x0BA=5
LIST
PRINT A
<<< output
10 X=1/0
20 END
RUN
DIVISION BY ZERO ERROR IN LINE    10
RETURN TO EDIT, OTHER KEY TO GO ON
READY
A=5
LIST

   10 X=1/0
   11 REM
   20 END 
PRINT A
 5


