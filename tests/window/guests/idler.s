| Waits at a STOP for the VBL, at addresses that the test knows. The VBL's handler waits at a STOP
| that nothing ends, as no interrupt gets past a mask of 7 but a level-7 request, which no chip of
| the ST makes.
        .include "guest.inc"

        move.l  #on_vbl, VBL_VECTOR
        bra.w   idle

        .org    0x100
idle:   stop    #0x2300                 | FC0100
        bra.s   idle                    | FC0104

        .org    0x200
on_vbl: stop    #0x2700                 | FC0200
        bra.s   on_vbl                  | FC0204
