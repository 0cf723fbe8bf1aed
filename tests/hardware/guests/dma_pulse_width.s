| Runs timer A in pulse-width mode at prescale 4 with data 100 (1305 cycles), under the DMA sound's
| active signal: first for two VBLs with the chip stopped, then while it plays one frame of 1000
| mono samples at 50 kHz (160000 cycles), and two VBLs after. RESULTS: the timer A interrupts of
| each stretch, as longs.
        .include "guest.inc"

        .equ    SOUND, 0xFFFF8900
        .equ    FRAME, 0x10000

        move.l  #vbl_clock, VBL_VECTOR
        move.l  #underflow, TIMER_A_VECTOR
        move.b  #0x48, VR
        move.b  #0x20, IMRA
        move.b  #100, TADR
        move.b  #0x09, TACR                     | pulse width, prescale 4
        lea     SOUND, a1
        move.b  #FRAME >> 16, 0x03(a1)
        move.b  #FRAME >> 16, 0x0F(a1)
        move.b  #1000 >> 8, 0x11(a1)
        move.b  #1000 & 0xFF, 0x13(a1)
        move.b  #0x83, 0x21(a1)                 | mono, 50 kHz
        move.w  #0x2300, sr

        moveq   #2, d0
        bsr     wait_vbls
        move.l  RESULTS, RESULTS + 4
        clr.l   RESULTS
        move.b  #1, 0x01(a1)                    | play once
        moveq   #4, d0
        bsr     wait_vbls
        move.l  RESULTS, d0
        move.l  RESULTS + 4, RESULTS
        move.l  d0, RESULTS + 4
        FINISH


underflow:
        addq.l  #1, RESULTS
        bclr    #5, ISRA
        rte

        .include "vbl_clock.inc"
