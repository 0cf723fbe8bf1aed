| Plays 128 KB once, in mono, at the rate that ARGUMENTS gives as a word (0-3), from just after one
| VBL to just after the 50th that follows. RESULTS: the samples played, as a long.
        .include "guest.inc"

        .equ    SOUND, 0xFFFF8900
        .equ    FRAME, 0x10000

        move.l  #vbl_clock, VBL_VECTOR
        lea     SOUND, a1
        move.b  #FRAME >> 16, 0x03(a1)
        move.b  #(FRAME >> 16) + 2, 0x0F(a1)
        move.w  ARGUMENTS, d0
        ori.b   #0x80, d0                       | mono
        move.b  d0, 0x21(a1)
        move.w  #0x2300, sr

        moveq   #1, d0
        bsr     wait_vbls
        move.b  #1, 0x01(a1)
        moveq   #50, d0
        bsr     wait_vbls
        moveq   #0, d0
        move.b  0x09(a1), d0
        lsl.l   #8, d0
        move.b  0x0B(a1), d0
        lsl.l   #8, d0
        move.b  0x0D(a1), d0
        subi.l  #FRAME, d0
        move.l  d0, RESULTS
        FINISH

        .include "vbl_clock.inc"
