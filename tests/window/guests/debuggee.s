| Something to debug, at addresses that the test knows. No interrupt disturbs the loop; timer B
| starts only once the debugger has skipped the branch that closes it.
        .include "guest.inc"

        bra     loop

        .org    0x100
loop:   moveq   #0, d0                  | FC0100
        moveq   #1, d0                  | FC0102
        bsr.w   add_four                | FC0104
        bra.s   loop                    | FC0108

        move.l  #on_line, TIMER_B_VECTOR
        move.b  #0x40, VR
        move.b  #1, IMRA
        move.b  #1, TBDR
        move.b  #8, TBCR
        move.w  #0x2500, sr
        bra.s   .

        .org    0x200
add_four:
        addq.l  #4, d0
        rts

        .org    0x300
on_line:
        rte
