# A program path in an ordinary session: the program runs from its folder
# (the current drive, which CAT then shows) and the session goes on.
@args ./progs/start.bas
@banner
>>> file progs/START.BAS
10 PRINT "STARTED"
>>> input
CAT
<<< output


STARTED
READY
CAT

DIRECTORY OF FILES ON DRIVE C:
START   .BAS       

READY


