| Leaves the memory controller as it found it, and logs that, and the RAM's size: a long written
| at the end of every 64 KB up to 4 MB reads back up to there, and nowhere above.
        .include "guest.inc"

        .equ    MEMORY_CONFIGURATION, 0xFFFF8001
        .equ    STEP, 0x10000
        .equ    TOP, 0x400000

        lea     RESULTS, a5
        moveq   #0, d0
        move.b  MEMORY_CONFIGURATION, d0
        move.l  d0, (a5)+
        move.l  #STEP, d0
1:      movea.l d0, a0
        move.l  d0, -4(a0)
        addi.l  #STEP, d0
        cmpi.l  #TOP, d0
        bls.s   1b

        move.l  #STEP, d0
2:      movea.l d0, a0
        cmp.l   -4(a0), d0
        bne.s   3f
        addi.l  #STEP, d0
        cmpi.l  #TOP, d0
        bls.s   2b
3:      subi.l  #STEP, d0
        move.l  d0, (a5)+
        FINISH
