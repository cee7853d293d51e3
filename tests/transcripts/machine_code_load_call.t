# LOAD and CALL of overlays assembled from tests/overlays: DX and BX in,
# the sum back in BX (wrapping at 65536), DOS output from the overlay's own
# data through its relocated segment; a routine writing a string into the
# colour video memory at B800h, read back with PEEK; code POKEd without
# LOAD; a routine that never returns stopped by --call-limit with error 22,
# which ERRSET traps, and one line on standard error.
@option --call-limit 100000
@copy ADDUP.EXE
@copy PCWRITE.EXE
>>> input
10 LOAD "ADDUP",S
20 PRINT CALL(S,40,2)
30 PRINT CALL(S,65535,1)
40 LOAD "PCWRITE",P
50 N=CALL(P)
60 SEGMENT 47104
70 FOR I=0 TO N-1: PRINT CHR(PEEK(1610+2*I));: NEXT I: PRINT
80 PRINT N;PEEK(1611)
90 SEGMENT 4096
RUN
SCR
10 ERRSET 100
20 SEGMENT 12288
30 POKE 0,187
31 POKE 1,7
32 POKE 2,0
33 POKE 3,203
40 PRINT CALL(12288)
50 POKE 0,235
51 POKE 1,254
60 PRINT CALL(12288)
70 PRINT "NOT HERE"
100 PRINT "TRAPPED";INFO(0)
RUN
<<< output
10 LOAD "ADDUP",S
20 PRINT CALL(S,40,2)
30 PRINT CALL(S,65535,1)
40 LOAD "PCWRITE",P
50 N=CALL(P)
60 SEGMENT 47104
70 FOR I=0 TO N-1: PRINT CHR(PEEK(1610+2*I));: NEXT I: PRINT
80 PRINT N;PEEK(1611)
90 SEGMENT 4096
RUN
SUM READY
 42
SUM READY
 0
HELLO FROM B800
 15 30
READY
SCR
10 ERRSET 100
20 SEGMENT 12288
30 POKE 0,187
31 POKE 1,7
32 POKE 2,0
33 POKE 3,203
40 PRINT CALL(12288)
50 POKE 0,235
51 POKE 1,254
60 PRINT CALL(12288)
70 PRINT "NOT HERE"
100 PRINT "TRAPPED";INFO(0)
RUN
 7
TRAPPEDNOT AVAILABLE ERROR IN LINE    60
READY


<<< stderr
12|TARN12: CALL stopped at 3000:0000: the routine ran 100000 instructions without returning (--call-limit)
8|TARN8: CALL stopped at 3000:0000: the routine ran 100000 instructions without returning (--call-limit)
