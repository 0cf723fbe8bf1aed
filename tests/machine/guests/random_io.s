| Does random things to random addresses at random times. ARGUMENTS holds a seed, a mask for the
| pauses, and eight targets, each an address and a mask of the bits that vary. It counts its
| accesses in RESULTS. All of its state is in registers, since DMA may overwrite any RAM.
        .include "guest.inc"

        .macro  RANDOM                  | xorshift, in d7
        move.l  d7, d0
        lsl.l   #8, d0
        lsl.l   #5, d0
        eor.l   d0, d7
        move.l  d7, d0
        clr.w   d0
        swap    d0
        lsr.w   #1, d0
        eor.l   d0, d7
        move.l  d7, d0
        lsl.l   #5, d0
        eor.l   d0, d7
        .endm

        move.l  ARGUMENTS, d7
        move.l  ARGUMENTS + 4, d6
        lea     BUS_ERROR_VECTOR, a0
        move.w  #253, d0
1:      move.l  #again, (a0)+           | every exception just starts over
        dbra    d0, 1b

again:  lea     STACK, sp
        RANDOM
        moveq   #0x38, d0
        and.w   d7, d0
        lea     ARGUMENTS + 8, a0
        adda.w  d0, a0
        move.l  d7, d1
        swap    d1
        and.l   4(a0), d1
        add.l   (a0), d1
        movea.l d1, a1                  | for bytes
        bclr    #0, d1
        movea.l d1, a2                  | for words
        addq.l  #1, RESULTS

        move.w  d7, d2
        lsr.w   #6, d2
        move.w  d2, d1
        and.w   d6, d1
1:      dbra    d1, 1b
        RANDOM
        lsr.w   #4, d2
        andi.w  #7 * 8, d2
        jmp     actions(pc, d2.w)

        .macro  ACTION instruction:vararg
1:      \instruction
        bra.w   again
        .org    1b + 8
        .endm

actions:
        ACTION  move.b d7, (a1)
        ACTION  move.b d7, (a1)
        ACTION  move.w d7, (a2)
        ACTION  move.l d7, (a2)
        ACTION  movem.w d0-d7, (a2)
        ACTION  move.b 0(a1), d0
        ACTION  move.l 0(a2), d0
        move.w  d7, d0                  | any interrupt mask
        andi.w  #0x0700, d0
        ori.w   #0x2000, d0
        move.w  d0, sr
        bra.w   again
