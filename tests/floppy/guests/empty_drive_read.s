| Reads a sector from an empty drive as a system's floppy driver does: it waits for the
| controller's interrupt, three seconds when the motor was off and one and a half when it ran, and
| then gives up with a force interrupt. Twice: from rest, then with the motor running. RESULTS, as
| longs, for each read: the frames waited, the status then, the status after the force interrupt,
| and the interrupts taken so far.

        .include "guest.inc"
        .include "floppy.inc"

        .equ    BUFFER, 0x20000
        .equ    FROM_REST, 150          | frames
        .equ    RUNNING, 75

        lea     RESULTS, a5
        moveq   #0, d6
        move.l  #frame, VBL_VECTOR
        move.l  #ended, FLOPPY_VECTOR
        move.b  #0x40, VR
        move.b  #0x80, IERB
        move.b  #0x80, IMRB
        move.w  #0x2300, sr
        PORT_A  DRIVE_A_SIDE_0
        SET_DMA_ADDRESS BUFFER
        SET     SECTOR_COUNT, 1
        SET     SECTOR, 1
        bsr.s   read
        bsr.s   read
        FINISH

| Waits d1 frames at most for the read's interrupt, counting them in d7.
read:   GET     COMMAND, d0
        move.l  #FROM_REST, d1
        btst    #MOTOR_ON_BIT, d0
        beq.s   1f
        moveq   #RUNNING, d1
1:      move.l  d6, d5
        moveq   #0, d7
        SET     COMMAND, 0x80           | read, after any spin-up
2:      cmp.l   d6, d5
        bne.s   3f
        cmp.l   d1, d7
        blo.s   2b
3:      move.l  d7, (a5)+
        GET     COMMAND, d0
        move.l  d0, (a5)+
        SET     COMMAND, 0xD0
        GET     COMMAND, d0
        move.l  d0, (a5)+
        move.l  d6, (a5)+
        rts

frame:  addq.l  #1, d7
        rte

ended:  addq.l  #1, d6
        rte
