| Shows a black screen, and at the VBL of the second frame XORs it with ones through the blitter,
| which hogs the bus. At three accesses a word the blit falls behind the beam near display line 72,
| so the lines below show the change a frame later.
        .include "guest.inc"

        .equ    BLITTER, 0xFFFF8A00
        .equ    ONES, 0x40000           | for the test to fill

        move.w  #0x777, PALETTE + 30
        SHOW_SCREEN
        lea     BLITTER, a1
        move.w  #0xFFFF, 0x28(a1)       | end masks
        move.l  #0xFFFFFFFF, 0x2A(a1)
        move.l  #0x00020002, 0x20(a1)   | source increments
        move.l  #ONES, 0x24(a1)
        move.l  #0x00020002, 0x2E(a1)   | destination increments
        move.l  #SCREEN, 0x32(a1)
        move.w  #16000, 0x36(a1)        | the whole screen as one line of words
        move.w  #1, 0x38(a1)
        move.w  #0x0206, 0x3A(a1)       | source XOR destination
        move.l  #vbl, VBL_VECTOR
        move.w  #0x2300, sr
        bra.s   .

vbl:    addq.w  #1, d7
        cmpi.w  #2, d7
        bne.s   1f
        move.w  #1, DONE                | in this frame: the CPU waits out the blit
        move.b  #0xC0, 0x3C(a1)         | busy and hog
1:      rte
