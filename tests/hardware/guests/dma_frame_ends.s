| Counts the ends of a looping DMA sound frame of 100 stereo samples at 50 kHz (16000 cycles) with
| timer A in event-count mode, interrupting at every second end. Then plays one frame of 1000 mono
| samples (160000 cycles) and watches GPIP 7, which the chip's active signal pulls low.
| RESULTS: the timer A interrupts of the 50 VBLs after the tenth, as a long; then, as bytes, GPIP
| bit 7 before the single frame, as it starts and half a frame later, whether it rose again within
| two frames, and the control register then.
        .include "guest.inc"

        .equ    SOUND, 0xFFFF8900
        .equ    FRAME, 0x10000

        move.l  #vbl_clock, VBL_VECTOR
        move.l  #frame_end, TIMER_A_VECTOR
        move.b  #0x48, VR
        move.b  #0x20, IMRA
        move.b  #2, TADR
        move.b  #0x08, TACR                     | event count
        lea     SOUND, a1
        move.b  #FRAME >> 16, 0x03(a1)
        move.b  #FRAME >> 16, 0x0F(a1)
        move.b  #0, 0x11(a1)
        move.b  #200, 0x13(a1)
        move.b  #0x03, 0x21(a1)                 | stereo, 50 kHz
        move.b  #3, 0x01(a1)
        move.w  #0x2300, sr

        moveq   #10, d0
        bsr     wait_vbls
        move.l  RESULTS, d2
        moveq   #50, d0
        bsr     wait_vbls
        move.l  RESULTS, d0
        sub.l   d2, d0
        move.l  d0, RESULTS

        clr.b   TACR
        clr.b   0x01(a1)
        lea     RESULTS + 4, a0
        bsr.s   gpip_7
        move.b  #1000 >> 8, 0x11(a1)            | end: FRAME + 1000
        move.b  #1000 & 0xFF, 0x13(a1)
        move.b  #0x83, 0x21(a1)                 | mono, 50 kHz
        move.b  #1, 0x01(a1)                    | play once
        bsr.s   gpip_7
        move.w  #8000, d1                       | about 80000 cycles
1:      dbra    d1, 1b
        bsr.s   gpip_7
        move.l  VBLS, d1
        addq.l  #2, d1
2:      btst    #7, GPIP
        bne.s   3f
        cmp.l   VBLS, d1
        bne.s   2b
3:      bsr.s   gpip_7
        move.b  0x01(a1), (a0)+
        FINISH

gpip_7: move.b  GPIP, d0
        lsr.b   #7, d0
        move.b  d0, (a0)+
        rts


frame_end:
        addq.l  #1, RESULTS
        bclr    #5, ISRA
        rte

        .include "vbl_clock.inc"
