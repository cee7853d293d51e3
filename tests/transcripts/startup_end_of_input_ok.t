# After a program that ran to its end, the end of the input gives status 0.
>>> input
10 PRINT "DONE"
RUN
<<< output
10 PRINT "DONE"
RUN
DONE
READY


