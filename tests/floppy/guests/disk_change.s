| Watches the write-protect bit at each VBL, as a system's floppy driver does, and reads the boot
| sector again each time that the bit has fallen and risen, a disk having slid in or out. Three
| boot sectors are read: at the start, after the first change and after the second. A read that
| has not ended after a second is given up, as an empty drive never ends one. RESULTS, as longs:
| the VBL of each of the four changes of the bit, then the status of each read, when it ended or
| was given up. The sectors are at BUFFER, one after the other.

        .include "guest.inc"
        .include "floppy.inc"

        .equ    BUFFER, 0x20000
        .equ    CHANGES, RESULTS
        .equ    STATUSES, RESULTS + 16
        .equ    VBLS, 0x800             | a word: the VBL count
        .equ    LOCK, 0x802             | a byte: set while the driver works the controller
        .equ    SEEN, 0x803             | a byte: the bit as last seen
        .equ    CHANGE_COUNT, 0x804     | a word
        .equ    TIME_OUT, 50            | VBLs

        move.l  #vbl, VBL_VECTOR
        lea     STATUSES, a5
        st      LOCK
        move.w  #0x2300, sr
        PORT_A  DRIVE_A_SIDE_0
        SET_DMA_ADDRESS BUFFER
        bsr     read_boot_sector
        moveq   #2, d7
        bsr     await_changes
        bsr     read_boot_sector
        moveq   #4, d7
        bsr     await_changes
        bsr     read_boot_sector
        FINISH

| Reads sector 1 of track 0 to the DMA address, which moves on, and logs the status. A restore
| after it leaves the status register showing the drive's sensors again.
read_boot_sector:
        st      LOCK
        SET     SECTOR_COUNT, 1
        SET     SECTOR, 1
        move.w  VBLS, d1
        addi.w  #TIME_OUT, d1
        SET     COMMAND, 0x88           | read, without spin-up
1:      btst    #5, GPIP
        beq.s   2f
        cmp.w   VBLS, d1
        bne.s   1b
2:      GET     COMMAND, d0
        move.l  d0, (a5)+
        btst    #0, d0                  | still busy
        beq.s   3f
        SET     COMMAND, 0xD0
3:      SET     COMMAND, 0x0B           | restore, without spin-up
        AWAIT
        GET     COMMAND, d0
        btst    #WRITE_PROTECT_BIT, d0
        sne     SEEN
        sf      LOCK
        rts

| Waits until d7 changes have been seen in all.
await_changes:
1:      cmp.w   CHANGE_COUNT, d7
        bne.s   1b
        rts

vbl:    addq.w  #1, VBLS
        tst.b   LOCK
        bne.s   1f
        movem.l d0-d1/a0, -(sp)
        PORT_A  DRIVE_A_SIDE_0
        GET     COMMAND, d0
        btst    #WRITE_PROTECT_BIT, d0
        sne     d0
        cmp.b   SEEN, d0
        beq.s   2f
        move.b  d0, SEEN
        move.w  CHANGE_COUNT, d1
        cmpi.w  #4, d1
        bhs.s   2f
        lea     CHANGES, a0
        lsl.w   #2, d1
        moveq   #0, d0
        move.w  VBLS, d0
        move.l  d0, (a0, d1.w)
        addq.w  #1, CHANGE_COUNT
2:      movem.l (sp)+, d0-d1/a0
1:      rte
