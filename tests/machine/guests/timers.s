| Counts the interrupts of timers A to D and the VBL, a long for each in RESULTS.
        .include "guest.inc"

        move.l  #timer_a, TIMER_A_VECTOR
        move.l  #timer_b, TIMER_B_VECTOR
        move.l  #timer_c, TIMER_C_VECTOR
        move.l  #timer_d, TIMER_D_VECTOR
        move.l  #vbl, VBL_VECTOR
        move.b  #0x48, VR               | software end of interrupt
        move.b  #0x21, IMRA
        move.b  #0x30, IMRB
        move.b  #100, TADR              | 2457600 / 10 / 100 Hz
        move.b  #2, TACR
        move.b  #10, TBDR               | every tenth display line
        move.b  #8, TBCR
        move.b  #192, TCDR              | 2457600 / 64 / 192 Hz
        move.b  #0, TDDR                | 2457600 / 200 / 256 Hz
        move.b  #0x57, TCDCR
        move.w  #0x2300, sr
        FINISH

        .macro  HANDLER name, index, in_service, bit
\name:  addq.l  #1, RESULTS + 4 * \index
        bclr    #\bit, \in_service
        rte
        .endm

        HANDLER timer_a, 0, ISRA, 5
        HANDLER timer_b, 1, ISRA, 0
        HANDLER timer_c, 2, ISRB, 5
        HANDLER timer_d, 3, ISRB, 4
vbl:    addq.l  #1, RESULTS + 16
        rte
