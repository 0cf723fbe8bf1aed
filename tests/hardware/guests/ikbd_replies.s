| Sends the keyboard processor the bytes that the test put in ARGUMENTS, a word with their count
| and then the bytes, and gathers what it answers in three frames. RESULTS: a word with the count
| of bytes received, then the bytes.
        .include "guest.inc"

        move.l  #frame, VBL_VECTOR
        lea     ARGUMENTS, a0
        move.w  (a0)+, d1
        bra.s   2f
1:      btst    #1, KEYBOARD_STATUS
        beq.s   1b
        move.b  (a0)+, KEYBOARD_DATA
2:      dbra    d1, 1b

        lea     RESULTS + 2, a1
        moveq   #0, d7
        move.w  #0x2300, sr
3:      btst    #0, KEYBOARD_STATUS
        beq.s   4f
        move.b  KEYBOARD_DATA, (a1)+
        addq.w  #1, RESULTS
4:      cmpi.w  #3, d7
        bne.s   3b
        FINISH

frame:  addq.w  #1, d7
        rte
