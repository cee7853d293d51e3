# CAT and DIR: nothing at all when nothing matches; otherwise the header
# with the drive letter and each name as 8 + "." + 3 characters and seven
# blanks, 4 to a line when printWidth is 65 or more, 3 from 41, else 2.
# Host names that are not 8.3 names (a blank cannot
# be given in a fixture name here) are not seen; letters show in upper
# case.  A drive named in the pattern replaces the current one; a drive
# that is not mapped has no files.
@option --mount B:.
>>> file ALPHA.BAS
1
>>> file beta.bas
1
>>> file Gamma.Bas
1
>>> file D.BAS
1
>>> file E1.BAS
1
>>> file NOTES.TXT
1
>>> file README
1
>>> file LONGNAME1.BAS
1
>>> file two.dots.bas
1
>>> file .hidden
1
>>> file x.basic
1
>>> input
CAT Q*.ZZZ
CAT Q:
CAT *.BAS
DIR
SET LL=64
CAT *.bas
SET LL=40
DIR B:
CAT B:E*
<<< output
CAT Q*.ZZZ
CAT Q:
CAT *.BAS

DIRECTORY OF FILES ON DRIVE C:
ALPHA   .BAS       BETA    .BAS       D       .BAS       E1      .BAS       
GAMMA   .BAS       

READY
DIR

DIRECTORY OF FILES ON DRIVE C:
ALPHA   .BAS       BETA    .BAS       D       .BAS       E1      .BAS       
GAMMA   .BAS       NOTES   .TXT       README  .          

READY
SET LL=64
CAT *.bas

DIRECTORY OF FILES ON DRIVE C:
ALPHA   .BAS       BETA    .BAS       D       .BAS       
E1      .BAS       GAMMA   .BAS       

READY
SET LL=40
DIR B:

DIRECTORY OF FILES ON DRIVE B:
ALPHA   .BAS       BETA    .BAS       
D       .BAS       E1      .BAS       
GAMMA   .BAS       NOTES   .TXT       
README  .          

READY
CAT B:E*

DIRECTORY OF FILES ON DRIVE B:
E1      .BAS       

READY


