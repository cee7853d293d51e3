# A drive letter and an extension: the name XEQ gets is B:PROG with the
# extension dropped, so PROG.BAS is read from drive B.
@banner
@option --mount B:.
@args B:PROG.XYZ
>>> file PROG.BAS
10 PRINT "FROM B"
<<< output


FROM B
READY


