| Counts its starts in RESULTS, and turns the screen red.
        .include "guest.inc"
        addq.w  #1, RESULTS
        SHOW_SCREEN
        move.w  #0x700, PALETTE
        FINISH
