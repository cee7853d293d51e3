; Writes "HELLO FROM B800" into the colour video memory at row 10, column
; 5, yellow on blue, and returns in BX the number of characters written.
%include "mz.inc"
MZ_BEGIN
        push ds
        push es
        mov ax, 0B800h
        mov es, ax
        MOVSEG ax
        mov ds, ax
        mov si, text
        mov di, (10 * 80 + 5) * 2
        mov ah, 1Eh
        xor bx, bx
next:   lodsb
        or al, al
        jz done
        stosw
        inc bx
        jmp next
done:   pop es
        pop ds
        retf
text    db 'HELLO FROM B800', 0
MZ_END
