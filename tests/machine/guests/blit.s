| Blits two rows of two words from ARGUMENTS, inverted, into rows of three at RESULTS, and waits.
        .include "guest.inc"

        lea     0xFFFF8A00, a0
        move.l  #0x00020002, 0x20(a0)   | source increments
        move.l  #ARGUMENTS, 0x24(a0)
        move.l  #0x00020004, 0x2E(a0)   | destination increments
        move.l  #RESULTS, 0x32(a0)
        move.w  #0xFFFF, 0x28(a0)       | end masks
        move.l  #0xFFFFFFFF, 0x2A(a0)
        move.l  #0x00020002, 0x36(a0)   | words and rows
        move.w  #0x020C, 0x3A(a0)       | NOT source
        move.b  #0x80, 0x3C(a0)
1:      tst.b   0x3C(a0)
        bmi.s   1b
        FINISH
