# Console streams are UTF-8 on pipes too: bytes 80h-FFh go out as their
# code page 437 characters, typed UTF-8 arrives as code page 437 (the echo
# shows it again as UTF-8), a character the code page lacks is dropped,
# and bytes that are not UTF-8 arrive as the bytes they are.
>>> input utf8
PRINT CHR(130);CHR(176);CHR(225)
A$="é░"
PRINT ASC(A$);LEN(A$)
B$="\x82"
PRINT ASC(B$);LEN(B$)
C$="a€b"
PRINT C$;LEN(C$)
<<< output utf8
PRINT CHR(130);CHR(176);CHR(225)
é░ß
A$="é░"
PRINT ASC(A$);LEN(A$)
 130 2
B$="é"
PRINT ASC(B$);LEN(B$)
 130 1
C$="ab"
PRINT C$;LEN(C$)
ab 2


