# A batch run whose program is not there is a host problem: a message on
# standard error naming it, nothing on standard output, status 2.
@option --batch
@args NOSUCH
@status 2
<<< output
<<< stderr
12|TARN12: no program NOSUCH.BAS in .
8|TARN8: no program NOSUCH.BAS in .
