| Loops one period of a square wave, 50 samples long, at 25 kHz.
        .include "guest.inc"
        .equ    WAVE, 0x2000

        lea     WAVE, a0
        moveq   #24, d0
1:      move.b  #-100, 25(a0)
        move.b  #100, (a0)+
        dbra    d0, 1b

        lea     0xFFFF8900, a0
        move.b  #WAVE >> 8, 0x05(a0)    | start
        move.b  #WAVE >> 8, 0x11(a0)    | end
        move.b  #50, 0x13(a0)
        move.b  #0x82, 0x21(a0)         | mono, 25 kHz
        move.b  #3, 0x01(a0)            | play and loop
        FINISH
