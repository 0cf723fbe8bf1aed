| Rewrites the data register of a running timer A. Timer D, at the same prescale and without its
| interrupt, is the stopwatch. RESULTS, as bytes: TADR just after the write; timer D's count when
| timer A started; and its count at each of timer A's first two interrupts.
        .include "guest.inc"

        move.l  #underflow, TIMER_A_VECTOR
        move.b  #0x48, VR
        move.b  #0x20, IMRA
        clr.b   TDDR                    | 256 counts
        move.b  #0x07, TCDCR            | prescale 200
        move.b  #100, TADR
        move.b  #0x07, TACR             | prescale 200
        move.b  TDDR, RESULTS + 1
1:      cmpi.b  #60, TADR
        bhi.s   1b
        move.b  #10, TADR
        move.b  TADR, RESULTS
        lea     RESULTS + 2, a0
        move.w  #0x2500, sr
2:      cmpa.w  #RESULTS + 4, a0
        bne.s   2b
        clr.b   TACR
        FINISH

underflow:
        move.b  TDDR, (a0)+
        bclr    #5, ISRA
        rte
