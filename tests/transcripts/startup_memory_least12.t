# DOS offering exactly programStart + 5999 bytes: start-up goes on, with
# 5998 bytes free.
@only 12
@option --memory 18360
@banner
>>> input
PRINT 2
<<< output
























TARN BASIC 3.8  (22Jun87) 
Decimal arithmetic, line-numbered programs, data files
Type a numbered line to store it, RUN to run, BYE to leave

Plain terminal

12 Digit precision version

 5998 BYTES FREE


READY
PRINT 2
 2


