# A path whose file name is no 8.3 name is refused before anything runs.
@option --batch
@args work/toolongname.bas
@status 2
>>> file work/toolongname.bas
10 PRINT 1
<<< output
