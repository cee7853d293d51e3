# The text form: SAVE name,T writes each line as the lister does, then CR
# LF, then 1Ah; a text file from an editor loads whatever the order of its
# lines, with tabs, blank lines and lines ended by LF alone, and stops at
# its first 1Ah (the last line before it is loaded although no line end
# ends it); APPEND merges a text file, its lines replacing those of the
# same number.
>>> file EDITED.BAS raw
\x0D
30\x09PRINT "C";\x0D
10 for i = 1 to 2\x0D
   \x09\x0D
40 next i
20 print "b";\x0D
50 END\x0D
60 PRINT "LAST"\x1A70 PRINT "AFTER THE END"\x0D
>>> file MORE.BAS
30 PRINT "THIRTY";
35 PRINT "!";
>>> input
GET EDITED
LIST
RUN
APPEND MORE
LIST
RUN
SAVE PT,T
<<< output
GET EDITED
READY
LIST

   10 FOR I=1 TO 2
   20   PRINT "b";
   30   PRINT "C";
   40 NEXT I
   50 END 
   60 PRINT "LAST"
RUN
bCbC
READY
APPEND MORE
READY
LIST

   10 FOR I=1 TO 2
   20   PRINT "b";
   30   PRINT "THIRTY";
   35   PRINT "!";
   40 NEXT I
   50 END 
   60 PRINT "LAST"
RUN
bTHIRTY!bTHIRTY!
READY
SAVE PT,T
READY


<<< file PT.BAS
   10 FOR I=1 TO 2
   20 PRINT "b";
   30 PRINT "THIRTY";
   35 PRINT "!";
   40 NEXT I
   50 END 
   60 PRINT "LAST"
\x1A\x1A\x1A