| Runs a list of blits on the STE. ARGUMENTS: a word, how many; a long, where the first job is.
| A job is 96 bytes: what to write to 0xFF8A00-0xFF8A3D, the control byte last, then two spare
| bytes; then room for what 0xFF8A20-0xFF8A3D read once the blit is done. A blit that does not hog
| the bus is waited for as programs hurry it: by setting busy again until it stays clear.
        .include "guest.inc"

        .equ    BLITTER, 0xFFFF8A00
        .equ    JOB_SIZE, 96
        .equ    JOB_AFTER, 64

        lea     BLITTER, a1
        move.w  ARGUMENTS, d7
        movea.l ARGUMENTS + 2, a2
        bra.s   next

job:    movea.l a2, a0
        movea.l a1, a3
        moveq   #0x3C / 2 - 1, d0
1:      move.w  (a0)+, (a3)+            | up to the operation
        dbra    d0, 1b
        move.b  0x3D(a2), 0x3D(a1)      | the skew
        move.b  0x3C(a2), 0x3C(a1)      | the control byte, which starts it
wait:   bset.b  #7, 0x3C(a1)
        nop
        bne.s   wait

        lea     0x20(a1), a0
        lea     JOB_AFTER(a2), a3
        moveq   #(0x3E - 0x20) / 2 - 1, d0
1:      move.w  (a0)+, (a3)+
        dbra    d0, 1b
        lea     JOB_SIZE(a2), a2
next:   dbra    d7, job
        FINISH
