# A batch program file that is there but is no program (a text line
# without a line number): the load's error is reported and the run ends
# with status 1, before anything of it runs.
@option --batch
@args BAD
@status 1
@lf
>>> file BAD.BAS
10 PRINT 1
PRINT 2
<<< output
NO SUCH LINE ERROR
