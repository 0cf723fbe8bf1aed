| Asks the keyboard processor for the time of day, and again 125 frames later, and logs in RESULTS
| the bytes that arrive.
        .include "guest.inc"

        move.l  #frame, VBL_VECTOR
        lea     RESULTS, a1
        moveq   #0, d7
        move.w  #0x2300, sr
        SEND    KEYBOARD_STATUS, 0x1C
        move.w  #125, d6
        bsr.s   gather
        SEND    KEYBOARD_STATUS, 0x1C
        move.w  #130, d6
        bsr.s   gather
        FINISH

| Takes what arrives until d7 frames have begun.
gather: btst    #0, KEYBOARD_STATUS
        beq.s   1f
        move.b  KEYBOARD_DATA, (a1)+
1:      cmp.w   d6, d7
        bne.s   gather
        rts

frame:  addq.w  #1, d7
        rte
