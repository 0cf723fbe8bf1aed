| Finds out what it runs on, as a system does, and logs what it saw as longs in RESULTS: a probe
| logs what it read, or -1 if the bus gave up. Then it jumps to where no memory is, with its bus
| error handler at ARGUMENTS when the test put one there.
        .include "guest.inc"

        .equ    VIDEO_BASE_LOW, 0xFFFF820D
        .equ    COPROCESSOR, 0xFFFFFA40
        .equ    LATER_SOUND, 0xFFFF8943
        .equ    JOYPAD_BUTTONS, 0xFFFF9200
        .equ    JOYPAD_DIRECTIONS, 0xFFFF9202
        .equ    NOWHERE, 0x500000

        .macro  PROBE instruction
        moveq   #0, d0
        lea     1f(pc), a3
        movea.l sp, a6
        \instruction
        bra.s   2f
1:      moveq   #-1, d0
2:      move.l  d0, (a5)+
        .endm

        lea     RESULTS, a5
        move.l  #bus_error, BUS_ERROR_VECTOR
        PROBE   "move.b #0x42, VIDEO_BASE_LOW"
        PROBE   "move.b VIDEO_BASE_LOW, d0"     | only an STE keeps it
        PROBE   "move.w #0x0FFF, PALETTE"
        PROBE   "move.w PALETTE, d0"            | an STF has three bits a gun
        PROBE   "move.w COPROCESSOR, d0"
        PROBE   "move.b LATER_SOUND, d0"
        PROBE   "move.b #0x42, LATER_SOUND"
        PROBE   "move.w #0xFFFE, JOYPAD_DIRECTIONS"
        PROBE   "move.w JOYPAD_BUTTONS, d0"
        PROBE   "move.w JOYPAD_DIRECTIONS, d0"

        tst.l   ARGUMENTS
        beq.s   1f
        move.l  ARGUMENTS, BUS_ERROR_VECTOR
1:      moveq   #0, d4
        moveq   #0, d5
        lea     2f(pc), a3
        movea.l sp, a6
        jmp     NOWHERE
2:      move.l  d4, (a5)+
        move.l  d5, (a5)+
        FINISH

| Keeps the frame's access address and PC.
bus_error:
        move.l  2(sp), d4
        move.l  10(sp), d5
        movea.l a6, sp
        jmp     (a3)
