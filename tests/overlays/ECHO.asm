; Reads keys with DOS function 08h (Ctrl-C breaks) and writes each with
; function 02h, up to a carriage return; returns in BX the keys echoed.
%include "mz.inc"
MZ_BEGIN
        xor bx, bx
next:   mov ah, 08h
        int 21h
        cmp al, 13
        je done
        mov dl, al
        mov ah, 02h
        int 21h
        inc bx
        jmp next
done:   retf
MZ_END
