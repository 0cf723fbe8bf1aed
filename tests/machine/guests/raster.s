| Changes colours and the resolution at known places of the beam.
        .include "guest.inc"
        .include "beam.inc"

        SHOW_SCREEN
        lea     PALETTE, a0
        lea     2(a0), a1
        lea     RESOLUTION, a2
        lea     SCREEN + 60 * 160, a3
        move.w  #0x777, 6(a0)
        moveq   #0, d0
        moveq   #1, d1
        move.w  #0x700, d2              | red
        move.w  #0x070, d3              | green
        moveq   #0x007, d4              | blue
        moveq   #-1, d5

        RUN_FROM_EACH_VBL
        AT      1, 0, move.w d0, (a0)
        AT      1, 8, move.w d0, (a1)
        AT      1, 16, move.b d0, (a2)
        AT      20, 200, move.w d2, (a0)        | in the top border
        AT      78, 64, move.w d3, (a0)         | in the left border
        AT      100, 300, move.w d4, (a1)       | in the picture
        AT      122, 0, move.w d5, (a3)         | ahead of the beam,
        AT      124, 0, move.w d0, (a3)         | and undone behind it
        AT      163, 0, move.b d1, (a2)         | medium resolution
        rte
