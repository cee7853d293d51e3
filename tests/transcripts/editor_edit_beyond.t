# EDIT with a number beyond the last line is error 39, as in every line
# range; the program stays as it was.
>>> input
10 PRINT 1
20 END
EDIT 30
EDIT 65534
LIST
<<< output
10 PRINT 1
20 END
EDIT 30
NO SUCH LINE ERROR
EDIT 65534
NO SUCH LINE ERROR
LIST

   10 PRINT 1
   20 END 


