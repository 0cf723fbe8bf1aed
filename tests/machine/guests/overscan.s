| Opens all four borders.
        .include "guest.inc"
        .include "beam.inc"

        SHOW_SCREEN
        lea     PALETTE, a0
        .irp    colour, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
        move.w  #\colour, (a0)+
        .endr
        lea     SYNC_MODE, a0
        lea     RESOLUTION, a1
        moveq   #0, d0
        moveq   #2, d2

| On lines 33 and 262 the switch for the right border opens the top and the bottom one as well.
        RUN_FROM_EACH_VBL
        .set    line, 33
        .rept   273
        AT      line, 8, move.b d2, (a1)
        AT      line, 20, move.b d0, (a1)
        AT      line, 388, move.b d0, (a0)
        AT      line, 400, move.b d2, (a0)
        .set    line, line + 1
        .endr
        rte
