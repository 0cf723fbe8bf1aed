| The DMA chip's status and sector count around reads. RESULTS, as longs: the status with a count
| of 0, with a count of 1, during a read of one sector and after it, and the count then; after a
| read to the end of the track from sector 7 with a count of 5, the count and the status.

        .include "guest.inc"
        .include "floppy.inc"

        .equ    BUFFER, 0x20000

        .macro  LOG_STATUS
        moveq   #0, d0
        move.w  DMA_STATUS, d0
        move.l  d0, (a5)+
        .endm

        .macro  LOG_COUNT
        GET     SECTOR_COUNT, d0
        move.l  d0, (a5)+
        .endm

        lea     RESULTS, a5
        PORT_A  DRIVE_A_SIDE_0
        SET_DMA_ADDRESS BUFFER
        SET     SECTOR_COUNT, 0
        LOG_STATUS
        SET     SECTOR_COUNT, 1
        LOG_STATUS
        SET     SECTOR, 1
        SET     COMMAND, 0x88           | read, without spin-up
        LOG_STATUS
        AWAIT
        LOG_STATUS
        LOG_COUNT

        SET     SECTOR_COUNT, 5
        SET     SECTOR, 7
        SET     COMMAND, 0x98
        AWAIT
        LOG_COUNT
        LOG_STATUS
        FINISH
