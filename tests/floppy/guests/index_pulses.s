| Watches the index bit for half a second while the motor runs, first with drive A selected and
| then with drive B. RESULTS, as longs: the pulses that drive A gave, those that drive B gave, and
| the line of each of drive A's edges, up and down, counted from the start of the watch.

        .include "guest.inc"
        .include "floppy.inc"

        .equ    HALF_SECOND, 7812       | in lines of 64 us
        .equ    MAX_EDGES, 8

        move.l  #line, HBL_VECTOR
        move.l  #ignore, VBL_VECTOR
        PORT_A  DRIVE_A_SIDE_0
        SET     COMMAND, 0x03           | restore, after spinning up
        AWAIT
        move.w  #0x2100, sr             | count lines from here on

        lea     RESULTS + 8, a5
        bsr.s   watch
        move.l  d5, RESULTS
        PORT_A  DRIVE_B
        lea     RESULTS + 8 + 4 * MAX_EDGES, a5
        bsr.s   watch
        move.l  d5, RESULTS + 4
        FINISH

| Counts the rising edges in d5, and logs every edge's line at a5.
watch:  moveq   #0, d7
        moveq   #0, d5
        moveq   #0, d4
        moveq   #MAX_EDGES - 1, d3
1:      GET     COMMAND, d0
        andi.w  #1 << INDEX_BIT, d0
        cmp.w   d4, d0
        beq.s   2f
        move.w  d0, d4
        tst.w   d3
        bmi.s   3f
        move.l  d7, (a5)+
        subq.w  #1, d3
3:      tst.w   d0
        beq.s   2f
        addq.l  #1, d5
2:      cmpi.l  #HALF_SECOND, d7
        blo.s   1b
        rts

line:   addq.l  #1, d7
ignore: rte
