| Reads the last sector of an 80-track disk: track 79, side 1, sector 9. RESULTS: the status.

        .include "guest.inc"
        .include "floppy.inc"

        .equ    BUFFER, 0x20000

        SIDE    1
        SET     DATA, 79
        SET     COMMAND, 0x1B           | seek, without spin-up
        AWAIT
        SET_DMA_ADDRESS BUFFER
        SET     SECTOR_COUNT, 1
        SET     SECTOR, 9
        SET     COMMAND, 0x88           | read, without spin-up
        AWAIT
        GET     COMMAND, d0
        move.l  d0, RESULTS
        FINISH
