# A batch program on a drive that no folder is mapped to: a host problem,
# named on standard error, status 2.
@option --batch
@args B:PROG
@status 2
>>> file PROG.BAS
10 PRINT 1
<<< output
<<< stderr
12|TARN12: drive B: is not mapped to a folder (use --mount B:PATH)
8|TARN8: drive B: is not mapped to a folder (use --mount B:PATH)
