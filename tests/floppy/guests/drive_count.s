| Counts the drives as a system does: a restore on each, and a drive for each that reaches track 0.
| RESULTS, as longs: the status after a restore on drive A, on drive B and on no drive; the number
| of drives found; the status of a read from drive B.

        .include "guest.inc"
        .include "floppy.inc"

        .equ    BUFFER, 0x20000

        lea     RESULTS, a5
        moveq   #0, d7
        PORT_A  DRIVE_A_SIDE_0
        bsr.s   restore
        PORT_A  DRIVE_B
        bsr.s   restore
        PORT_A  NO_DRIVE
        bsr.s   restore
        move.l  d7, (a5)+

        PORT_A  DRIVE_B
        SET_DMA_ADDRESS BUFFER
        SET     SECTOR_COUNT, 1
        SET     SECTOR, 1
        SET     COMMAND, 0x80           | read
        AWAIT
        GET     COMMAND, d0
        move.l  d0, (a5)+
        FINISH

restore:
        SET     COMMAND, 0x03           | restore, 3 ms a step
        AWAIT
        GET     COMMAND, d0
        move.l  d0, (a5)+
        btst    #TRACK_0_BIT, d0
        beq.s   1f
        addq.l  #1, d7
1:      rts
