| Works the floppy as a loader would. For each command it logs three longs: the lines until its
| interrupt, the status then, and the DMA address. With a long other than 0 in ARGUMENTS it keeps
| the controller's MFP channel off and watches the interrupt line, as an operating system does.

        .include "guest.inc"
        .include "floppy.inc"

        .equ    BUFFER, 0x20000

        .macro  RUN command
        moveq   #0, d6
        moveq   #0, d7
        SET     COMMAND, \command
        bsr     await
        .endm

        lea     RESULTS, a0
        lea     DMA_ADDRESS - 2, a1
        move.l  #BUFFER, d0
        movep.l d0, 0(a1)
        move.l  #line, HBL_VECTOR
        move.l  #ignore, VBL_VECTOR
        move.l  #ended, FLOPPY_VECTOR
        move.b  #0x40, VR
        clr.b   IERA
        clr.b   IERB
        move.b  #0x80, IMRB
        tst.l   ARGUMENTS
        bne.s   1f
        move.b  #0x80, IERB
1:      stop    #0x2100

        SET     DATA, 20
        RUN     0x13                    | seek, after spinning up
        SIDE    0
        SET     SECTOR_COUNT, 10
        SET     SECTOR, 4
        RUN     0x80                    | read one sector
        RUN     0x53                    | step in
        SIDE    1
        SET     SECTOR, 3
        RUN     0x94                    | settle, and read to the end of the track
        RUN     0x80                    | read the sector after the last
        SET     SECTOR, 1
        RUN     0xA0                    | write
        FINISH

await:  tst.l   ARGUMENTS
        bne.s   2f
1:      stop    #0x2100
        tst.b   d6
        beq.s   1b
        rts
2:      btst    #5, GPIP
        bne.s   2b
        bra.s   log

line:   addq.l  #1, d7
ignore: rte

ended:  bsr.s   log
        rte

log:    move.l  d7, (a0)+
        clr.w   (a0)+
        move.w  DMA_DATA, (a0)+
        movep.l 0(a1), d0
        andi.l  #0xFFFFFF, d0
        move.l  d0, (a0)+
        st      d6
        rts
