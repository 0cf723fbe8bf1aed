| Reads the DMA sound's mode back, by byte and by word. RESULTS, as bytes: after a byte write of
| 0x81; after setting bit 1 in place; after 0xFF; after 0x7C. Then, as a word, after a word write
| of 0x0082.
        .include "guest.inc"

        .equ    MODE, 0xFFFF8921

        lea     RESULTS, a0
        move.b  #0x81, MODE
        move.b  MODE, (a0)+
        bset    #1, MODE
        move.b  MODE, (a0)+
        move.b  #0xFF, MODE
        move.b  MODE, (a0)+
        move.b  #0x7C, MODE
        move.b  MODE, (a0)+
        move.w  #0x0082, MODE - 1
        move.w  MODE - 1, (a0)+
        FINISH
