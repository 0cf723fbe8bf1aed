| Sets colours with byte writes, as programs do that MOVE.B a colour into a palette register, and
| logs the four registers as words in RESULTS. Each line of the screen shows colours 1, 2 and 3
| in its first three blocks of 16 pixels and colour 0 in the rest, as do the borders.
        .include "guest.inc"

        SHOW_SCREEN
        lea     SCREEN, a0
        moveq   #-1, d1
        move.w  #200 - 1, d0
1:      move.l  #0xFFFF0000, (a0)+      | colour 1: plane 0
        clr.l   (a0)+
        move.l  #0x0000FFFF, (a0)+      | colour 2: plane 1
        clr.l   (a0)+
        move.l  d1, (a0)+               | colour 3: both
        clr.l   (a0)+
        lea     160 - 24(a0), a0
        dbra    d0, 1b

        lea     PALETTE, a1
        move.l  #0x07770777, d2         | so that a byte that changed one half shows
        move.l  d2, (a1)
        move.l  d2, 4(a1)
        move.b  #0x07, (a1)             | colour 0 by its even byte
        move.b  #0x05, 3(a1)            | colour 1 by its odd byte
        move.b  #0x36, 4(a1)
        move.b  #0x71, 7(a1)

        lea     RESULTS, a5
        moveq   #4 - 1, d0
2:      move.w  (a1)+, (a5)+
        dbra    d0, 2b
        FINISH
