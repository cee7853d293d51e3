# AUTO: the offered numbers (start and step default to 10), an offered
# number entered alone is a deletion and its error does not end AUTO, a
# break during line input ends it, and so does RUN; the parameter errors
# 39 (a number missing) and 42 (text after the numbers).
>>> input
AUTO 100,5
PRINT 1
PRINT 2

REM AGAIN
\x03LIST
AUTO
A=1
\x03AUTO ,3
B=2
\x03AUTO 50
\x03AUTO X
AUTO 5,X
AUTO 5,
AUTO 5 X
AUTO 5,2 X
AUTO 102,1

END
\x08\x08\x08\x08RUN
LIST
<<< output
AUTO 100,5
READY
100 PRINT 1
105 PRINT 2
110 
LINE BEYOND PROGRAM END ERROR
115 REM AGAIN
120 \\
LIST

  100 PRINT 1
  105 PRINT 2
  115 REM AGAIN
AUTO
READY
10 A=1
20 \\
AUTO ,3
READY
10 B=2
13 \\
AUTO 50
READY
50 \\
AUTO X
NO SUCH LINE ERROR
AUTO 5,X
NO SUCH LINE ERROR
AUTO 5,
NO SUCH LINE ERROR
AUTO 5 X
SYNTAX ERROR
AUTO 5,2 X
SYNTAX ERROR
AUTO 102,1
READY
102 
NO SUCH LINE TO DELETE ERROR
103 END
104 \x08 \x08\x08 \x08\x08 \x08\x08 \x08RUN
 1
READY
LIST

   10 B=2
  100 PRINT 1
  103 END 
  105 PRINT 2
  115 REM AGAIN


