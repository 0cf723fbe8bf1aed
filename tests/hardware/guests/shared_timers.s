| Keeps the system's 200 Hz clock on timer C while a 1 kHz routine on timer A works timer D as a
| serial or sound routine does: it rewrites TDDR, stops and restarts timer D in TCDCR, and toggles
| its enable bit. RESULTS: the interrupts of timer C, then those of timer A, as longs.
        .include "guest.inc"

        move.l  #tick, TIMER_C_VECTOR
        move.l  #fiddle, TIMER_A_VECTOR
        move.b  #0x48, VR               | software end of interrupt
        move.b  #0x20, IMRA
        move.b  #0x20, IMRB             | timer D runs, but does not interrupt
        move.b  #192, TCDR              | 2457600 / 64 / 192 Hz
        move.b  #2, TDDR
        move.b  #0x51, TCDCR
        move.b  #246, TADR              | 2457600 / 10 / 246 Hz
        move.b  #2, TACR
        move.w  #0x2500, sr
        FINISH

tick:   addq.l  #1, RESULTS
        bclr    #5, ISRB
        rte

fiddle: move.b  #2, TDDR
        bchg    #4, IERB
        andi.b  #0xF0, TCDCR
        ori.b   #0x01, TCDCR
        addq.l  #1, RESULTS + 4
        bclr    #5, ISRA
        rte
