; An instruction the 8086 does not have: nasm refuses it under "cpu 8086",
; so this file must fail to assemble (the build checks that it does).
%include "mz.inc"
MZ_BEGIN
        push 1234h
        retf
MZ_END
