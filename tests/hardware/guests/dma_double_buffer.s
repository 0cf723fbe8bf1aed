| Plays frame A in a loop at 50 kHz and, while it plays, sets the registers to frame B, as a
| double-buffered replay does. RESULTS: the frame counter, read 64 times about 5000 cycles apart,
| as longs.
        .include "guest.inc"

        .equ    SOUND, 0xFFFF8900
        .equ    FRAME_A, 0x10000
        .equ    FRAME_B, 0x20000
        .equ    FRAME_LENGTH, 512               | a little over half a video frame
        .equ    READS, 64

        lea     SOUND, a1
        move.b  #FRAME_A >> 16, 0x03(a1)        | start
        move.b  #0, 0x05(a1)
        move.b  #0, 0x07(a1)
        move.b  #FRAME_A >> 16, 0x0F(a1)        | end
        move.b  #FRAME_LENGTH >> 8, 0x11(a1)
        move.b  #0, 0x13(a1)
        move.b  #0x83, 0x21(a1)                 | mono, 50 kHz
        move.b  #3, 0x01(a1)                    | play, in a loop

        move.b  #FRAME_B >> 16, 0x03(a1)        | the next frame, while this one plays
        move.b  #FRAME_B >> 16, 0x0F(a1)

        lea     RESULTS, a0
        move.w  #READS - 1, d2
1:      moveq   #0, d0
        move.b  0x09(a1), d0
        lsl.l   #8, d0
        move.b  0x0B(a1), d0
        lsl.l   #8, d0
        move.b  0x0D(a1), d0
        move.l  d0, (a0)+
        move.w  #400, d1
2:      dbra    d1, 2b
        dbra    d2, 1b
        FINISH
