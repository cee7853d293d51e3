# The banner, the sign-on text of the dumb preset, the precision line and
# the free memory of the whole segment (65535 - 1 - programStart).
@banner
>>> input
BYE
<<< output
























TARN BASIC 3.8  (22Jun87) 
Decimal arithmetic, line-numbered programs, data files
Type a numbered line to store it, RUN to run, BYE to leave

Plain terminal

12|12 Digit precision version
8| 8 Digit precision version

12|53173 BYTES FREE
8|53365 BYTES FREE


READY
BYE

