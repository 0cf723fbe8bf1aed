| Reads the first sector of drive A and shows its greeting. The card stays alive meanwhile: each
| command names the step that is to follow it, and the main loop looks once a frame if it has ended.

        .include "disk.inc"

        .equ    DRIVE_A_SIDE_0, 0x05            | port A's select lines are active low
        .equ    RESTORE, 0x03                   | with spin-up, 3 ms a step
        .equ    READ_SECTOR, 0x80
        .equ    FORCE_INTERRUPT, 0xD0
        .equ    INTERRUPT_NOW, 0xD8
        .equ    READ_ERRORS, 0x1C               | record not found, CRC error, lost data
        .equ    TIME_OUT, 100                   | frames, more than a spin-up and a restore take

        .macro  SET_FDC register, value
        move.w  #\register, DMA_MODE
        move.w  #\value, DMA_DATA
        .endm

start_disk_read:
        SET_PSG #PSG_PORT_A, #DRIVE_A_SIDE_0
        SET_FDC FDC_COMMAND, FORCE_INTERRUPT    | a reset does not stop the controller
        SET_FDC FDC_COMMAND, RESTORE
        move.l  #read_first_sector, next_disk_step
        move.l  #read_first_sector, timed_disk_step
        clr.l   disk_step_start                 | the frame count starts with the reset
        rts

poll_disk:
        move.l  next_disk_step, d0
        beq.s   1f
        btst    #GPIP_FLOPPY_BIT, GPIP
        bne.s   1f
        clr.l   next_disk_step
        movea.l d0, a0
        jmp     (a0)
1:      rts

read_first_sector:
        move.b  #sector & 0xFF, DMA_ADDRESS_LOW
        move.b  #(sector >> 8) & 0xFF, DMA_ADDRESS_MID
        move.b  #sector >> 16, DMA_ADDRESS_HIGH
        SET_FDC DMA_SECTOR_COUNT, 1
        SET_FDC FDC_SECTOR, 1
        SET_FDC FDC_COMMAND, READ_SECTOR
        move.l  #show_greeting, next_disk_step
        rts

show_greeting:
        moveq   #READ_ERRORS, d0
        and.w   DMA_DATA, d0
        beq.s   1f
show_no_disk:
        STRING  "No disk   "
        bra     draw_disk_line

| Any other disk has anything there, so what cannot be printed becomes a dot.
1:      lea     sector + GREETING_OFFSET, a0
        clr.b   GREETING_LENGTH(a0)
        moveq   #GREETING_LENGTH - 1, d0
2:      move.b  (a0, d0.w), d1
        subi.b  #' ', d1
        cmpi.b  #'~' - ' ', d1
        bls.s   3f
        move.b  #'.', (a0, d0.w)
3:      dbra    d0, 2b
        bra     draw_disk_line

| An empty drive gives no index pulses, so the controller never ends a command that counts them.
| After a time that a disk never needs, the card ends the command with an interrupt, and the next
| poll finds no disk. This comes last in the frame, where it delays nothing that is timed.
time_out_disk:
        move.l  next_disk_step, d0
        beq.s   2f
        move.l  frames, d1
        cmp.l   timed_disk_step, d0
        beq.s   1f
        move.l  d0, timed_disk_step             | a new command: its time starts
        move.l  d1, disk_step_start
1:      sub.l   disk_step_start, d1
        cmpi.l  #TIME_OUT, d1
        blo.s   2f
        SET_FDC FDC_COMMAND, INTERRUPT_NOW
        move.l  #show_no_disk, next_disk_step
2:      rts
