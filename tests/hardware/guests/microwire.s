| Sends LMC1992 commands through the microwire, then plays. ARGUMENTS, as words: the number of
| commands, each command as mask then data, and then what plays: bit 0 a square wave of +-64 by DMA
| in mono, bit 1 the same in stereo, bit 2 a YM2149 tone at its loudest, set a frame after power-on.
        .include "guest.inc"

        .equ    SOUND, 0xFFFF8900
        .equ    MICROWIRE_DATA, 0xFFFF8922
        .equ    MICROWIRE_MASK, 0xFFFF8924
        .equ    WAVE, 0x10000
        .equ    HALF_WAVE, 128

        move.l  #vbl_clock, VBL_VECTOR
        move.w  #0x2300, sr

        lea     ARGUMENTS, a0
        move.w  (a0)+, d0
        bra.s   2f
1:      move.w  (a0)+, MICROWIRE_MASK
        move.w  (a0)+, MICROWIRE_DATA
3:      tst.w   MICROWIRE_DATA                  | the word has gone once it reads 0
        bne.s   3b
2:      dbra    d0, 1b
        move.w  (a0), d7

        lea     WAVE, a1
        move.w  #HALF_WAVE - 1, d0
4:      move.b  #-64, HALF_WAVE(a1)
        move.b  #64, (a1)+
        dbra    d0, 4b

        lea     SOUND, a1
        move.b  #WAVE >> 16, 0x03(a1)
        move.b  #WAVE >> 16, 0x0F(a1)
        move.b  #2 * HALF_WAVE >> 8, 0x11(a1)
        move.b  #0x82, 0x21(a1)                 | mono, 25 kHz
        btst    #1, d7
        beq.s   5f
        move.b  #0x01, 0x21(a1)                 | stereo, 12.5 kHz: the same wave as in mono
5:      moveq   #3, d0
        and.b   d7, d0
        beq.s   6f
        move.b  #3, 0x01(a1)

6:      btst    #2, d7
        beq.s   7f
        moveq   #2, d0
        bsr     wait_vbls
        move.b  #0, PSG_SELECT                  | tone A: 2 MHz / 16 / 256, about 490 Hz
        move.b  #0, PSG_DATA
        move.b  #1, PSG_SELECT
        move.b  #1, PSG_DATA
        move.b  #8, PSG_SELECT
        move.b  #15, PSG_DATA
        move.b  #7, PSG_SELECT
        move.b  #0xFE, PSG_DATA                 | tone A alone
7:      FINISH

        .include "vbl_clock.inc"
