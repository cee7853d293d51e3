; Reads a key with the BIOS, then spins until the byte at offset 2 of its
; own segment is set (by a POKE while the program is stopped).  Returns the
; key in BL and 1 in BH, which only the loop sets.
%include "mz.inc"
MZ_BEGIN
        jmp short start
flag    db 0
start:  xor ah, ah
        int 16h
        mov bl, al
        xor bh, bh
spin:   mov bh, 1
        cmp byte [cs:flag], 0
        je spin
        retf
MZ_END
