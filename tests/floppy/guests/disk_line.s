| The interrupt line that the floppy and the hard disk share, as a system sees it. RESULTS, as
| longs: a hard-disk probe at power-on; GPIP once a floppy command has ended, and again a while
| later; the floppy's status then; GPIP once that is read; and a second hard-disk probe. A probe
| gives 0 if the line fell, or -1 if it timed out.
        .include "guest.inc"
        .include "floppy.inc"

        .macro  LOG source
        moveq   #0, d0
        move.b  \source, d0
        move.l  d0, (a5)+
        .endm

        lea     RESULTS, a5
        bsr.s   probe
        SET     COMMAND, 0x0B           | restore, without spin-up
1:      btst    #5, GPIP
        bne.s   1b
        LOG     GPIP
        move.w  #20000, d0
2:      dbra    d0, 2b
        LOG     GPIP
        move.w  #COMMAND, DMA_MODE
        moveq   #0, d0
        move.w  DMA_DATA, d0
        move.l  d0, (a5)+
        LOG     GPIP
        bsr.s   probe
        FINISH

| Sends a command byte to the first hard disk, and waits about five frames for its answer.
probe:  SET     HARD_DISK, 0x00
        move.l  #20000, d0
1:      btst    #5, GPIP
        beq.s   2f
        subq.l  #1, d0
        bne.s   1b
        moveq   #-1, d0
        bra.s   3f
2:      moveq   #0, d0
3:      move.l  d0, (a5)+
        rts
