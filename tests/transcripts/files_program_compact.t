# SAVE in the compact form: FFh, the size of the program area (low byte
# first), the records as stored with the end marker 01h, then 1Ah to the
# end of the block; GET brings back the same program (saved again, the
# bytes are the same), XEQ runs one; the errors of SAVE.
>>> input
10 PRINT "HI"
20 GOTO 30
30 END
SAVE PROG
SAVE prog2.bas,c
SCR
GET PROG
LIST
SAVE PROG3
XEQ PROG2
SAVE EMPTY,X
SAVE EMPTY,T X
SAVE
SCR
SAVE EMPTY
CAT
<<< output
10 PRINT "HI"
20 GOTO 30
30 END
SAVE PROG
READY
SAVE prog2.bas,c
READY
SCR
GET PROG
READY
LIST

   10 PRINT "HI"
   20 GOTO 30
   30 END 
SAVE PROG3
READY
XEQ PROG2
HI
READY
SAVE EMPTY,X
BAD SAVE OPTION ERROR
SAVE EMPTY,T X
SYNTAX ERROR
SAVE
FILE NAME MISSING ERROR
SCR
SAVE EMPTY
NO PROGRAM ERROR
CAT

DIRECTORY OF FILES ON DRIVE C:
PROG    .BAS       PROG2   .BAS       PROG3   .BAS       

READY


<<< file PROG3.BAS
\xFF\x17\x00\x09\x0A\x00\x9B"HI"\x0D\x08\x14\x00\xA1\x97\x1E\x00\x0D\x05\x1E\x00\xA8\x0D\x01\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A\x1A