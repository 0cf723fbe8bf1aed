| Reads GPIP as the lines and DDR leave it. RESULTS, as bytes: GPIP at power-on; after a write of 0;
| with bit 0 an output written 0; with bit 0 an input again; after a write of 1 to that input,
| with bit 0 an output once more; then while the keyboard's answer to a reset waits, that answer,
| and GPIP once it is read.
        .include "guest.inc"

        .equ    DDR, 0xFFFFFA05

        lea     RESULTS, a0
        move.b  GPIP, (a0)+
        clr.b   GPIP
        move.b  GPIP, (a0)+
        move.b  #0x01, DDR
        clr.b   GPIP
        move.b  GPIP, (a0)+
        clr.b   DDR
        move.b  GPIP, (a0)+
        move.b  #0x01, GPIP             | not an output: the write changes nothing
        move.b  #0x01, DDR
        move.b  GPIP, (a0)+
        clr.b   DDR

        SEND    KEYBOARD_STATUS, 0x80
        SEND    KEYBOARD_STATUS, 0x01
1:      btst    #4, GPIP
        bne.s   1b
        move.b  GPIP, (a0)+
        move.b  KEYBOARD_DATA, (a0)+
        move.b  GPIP, (a0)+
        FINISH
