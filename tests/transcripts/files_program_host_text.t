# Text program files as host editors write them: a byte-order mark is
# skipped, CR alone ends a line as CR LF does (the next line keeps its
# first digit), a last line without a line end is loaded, and a file that
# is UTF-8 throughout is read as code page 437.  A file with a byte that
# is not UTF-8 is code page 437 already and loads byte for byte.
>>> file BOM.BAS raw
\xEF\xBB\xBF10 A$="caf\xC3\xA9 \xC2\xBD"\x0D
20 PRINT A$;ASC(A$);LEN(A$)
>>> file CRONLY.BAS raw
10 PRINT "ONE"\x0D20 PRINT "TWO"\x0D30 PRINT "THREE"
>>> file CP437.BAS raw
10 A$="\x82\xAB"
20 PRINT A$;ASC(A$)
>>> file MIXED.BAS raw
10 A$="\xC3\xA9\xFE"
20 PRINT A$;LEN(A$)
>>> input
GET BOM
LIST
RUN
GET CRONLY
LIST
GET CP437
RUN
GET MIXED
RUN
<<< output utf8
GET BOM
READY
LIST

   10 A$="café ½"
   20 PRINT A$;ASC(A$);LEN(A$)
RUN
café ½ 99 6
READY
GET CRONLY
READY
LIST

   10 PRINT "ONE"
   20 PRINT "TWO"
   30 PRINT "THREE"
GET CP437
READY
RUN
é½ 130
READY
GET MIXED
READY
RUN
├⌐■ 3
READY


