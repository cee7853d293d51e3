; BX = DX + BX, and "SUM READY" through DOS from the module's own data,
; reached through a relocated segment.
%include "mz.inc"
MZ_BEGIN
        push ds
        add bx, dx
        MOVSEG ax
        mov ds, ax
        mov dx, message
        mov ah, 09h
        int 21h
        pop ds
        retf
message db 'SUM READY', 13, 10, '$'
MZ_END
