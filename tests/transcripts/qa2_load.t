# LOAD: NAME.EXE (any written extension replaced) loaded as an overlay into
# a block of (pages + 1) x 32 paragraphs above the data segment, the load
# module at its start with the relocated word given the block's segment; a
# file without the EXE signature copied as it stands; errors 69 (no file),
# 70 (a string variable), 18 (no DOS memory for the block).
>>> file TEST.EXE raw
MZ0\x00\x01\x00\x01\x00\x02\x00\x00\x00\xFF\xFF\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x1C\x00\x00\x00\x04\x00\x00\x00ABCD\x01\x00U\xAA\x00\x00\x00\x00\x00\x00\x00\x00
>>> file TINY.EXE raw
XYZ
>>> file HUGE.EXE raw
MZ\x00\x00\x00\x70
>>> input
10 LOAD "test.bin",S
20 LOAD "TINY",T
30 PRINT S;T-S
40 SEGMENT S
50 FOR I=0 TO 7:PRINT PEEK(I);:NEXT I:PRINT
60 PRINT PEEK(4)+256*PEEK(5)-S
70 SEGMENT T
80 PRINT PEEK(0);PEEK(1);PEEK(2);PEEK(3)
90 SEGMENT 4096
RUN
LOAD TINY,U
PRINT U-T
LOAD NOFILE
LOAD TINY,A$
LOAD HUGE,V
PRINT V
<<< output
10 LOAD "test.bin",S
20 LOAD "TINY",T
30 PRINT S;T-S
40 SEGMENT S
50 FOR I=0 TO 7:PRINT PEEK(I);:NEXT I:PRINT
60 PRINT PEEK(4)+256*PEEK(5)-S
70 SEGMENT T
80 PRINT PEEK(0);PEEK(1);PEEK(2);PEEK(3)
90 SEGMENT 4096
RUN
 8192 64
 65 66 67 68 1 32 85 170
 1
 88 89 90 10
READY
LOAD TINY,U
PRINT U-T
 32
LOAD NOFILE
CAN'T READ FILE ERROR
LOAD TINY,A$
STATUS MUST BE NUMERIC ERROR
LOAD HUGE,V
NOT ENOUGH MEMORY TO LOAD ERROR
PRINT V
 0


