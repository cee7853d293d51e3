# A program named on the command line is loaded and run at once: no
# banner, no free-memory notice; start-up's new line, then XEQ's own, the
# program's output and the ready state.
@banner
@args hello
>>> file HELLO.BAS
10 PRINT "HI"
<<< output


HI
READY


