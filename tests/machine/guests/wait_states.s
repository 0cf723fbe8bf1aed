| Instructions for a test to step through and time.
        .include "guest.inc"

        lea     PSG_SELECT, a0
        lea     0xFFFFFA00, a1
        move.b  d0, (a0)
        move.l  d0, (a0)
        movem.l d0-d1, (a0)
        movem.l d0-d2, (a0)
        move.b  d0, (a1)
        move.l  (a1), d0
        FINISH
