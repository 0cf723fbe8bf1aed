| Force interrupts with the controller's MFP channel on. For 0xD0 while idle, 0xD0 during a read,
| and 0xD8, RESULTS has three longs: the interrupts taken by then, GPIP bit 5 a while after the
| command, and the status.

        .include "guest.inc"
        .include "floppy.inc"

        .equ    BUFFER, 0x20000

        lea     RESULTS, a5
        moveq   #0, d6
        move.l  #ended, FLOPPY_VECTOR
        move.b  #0x40, VR
        move.b  #0x80, IERB
        move.b  #0x80, IMRB
        move.w  #0x2500, sr
        PORT_A  DRIVE_A_SIDE_0

        SET     COMMAND, 0xD0
        bsr.s   log

        SET_DMA_ADDRESS BUFFER
        SET     SECTOR_COUNT, 9
        SET     SECTOR, 1
        SET     COMMAND, 0x98           | read to the end of the track, without spin-up
        SET     COMMAND, 0xD0
        bsr.s   log

        SET     COMMAND, 0xD8
        bsr.s   log
        FINISH

| Waits about a frame.
log:    move.w  #8000, d0
1:      dbra    d0, 1b
        move.l  d6, (a5)+
        moveq   #0x20, d0
        and.b   GPIP, d0
        move.l  d0, (a5)+
        GET     COMMAND, d0
        move.l  d0, (a5)+
        rts

ended:  addq.l  #1, d6
        rte
