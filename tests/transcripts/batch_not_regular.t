# A program name that is a folder, not a file: named as such, status 2.
@option --batch
@args progs/prog.bas
@status 2
>>> file progs/PROG.BAS/README
x
<<< output
<<< stderr
12|TARN12: progs/PROG.BAS: not a regular file
8|TARN8: progs/PROG.BAS: not a regular file
