| Starts the machine the way an operating system does, and logs what each step finds as longs in
| RESULTS. It runs at any address, so that the test can map it where it likes.

        .include "guest.inc"
        .include "floppy.inc"

        .equ    ILLEGAL_VECTOR, 0x10
        .equ    LINE_A_VECTOR, 0x28
        .equ    LINE_F_VECTOR, 0x2C
        .equ    TRAP_1_VECTOR, 0x84
        .equ    MEMORY_CONFIGURATION, 0xFFFF8001
        .equ    CARTRIDGE, 0xFA0000

        .equ    TICKS, 0x4BA            | a long, at 200 Hz
        .equ    FRAMES, 0x466           | a long
        .equ    RECEIVED, 0x1000        | the keyboard's bytes; a4 points after the last
        .equ    FLOPPY_BUFFER, 0x2000
        .equ    HARD_DISK_BUFFER, 0x3000

        .macro  VECTOR vector, handler
        lea     \handler(pc), a0
        move.l  a0, \vector
        .endm

| Logs a byte or a word.
        .macro  LOG size, source
        moveq   #0, d0
        move.\size \source, d0
        move.l  d0, (a5)+
        .endm

| Shifts a hex digit into d1: 1 if the instruction ended in an exception, which never returns.
        .macro  TRY instruction
        lsl.l   #4, d1
        lea     1f(pc), a3
        movea.l sp, a6
        \instruction
1:
        .endm

        .macro  DMA_TO buffer
        lea     DMA_ADDRESS - 2, a0
        move.l  #\buffer, d0
        movep.l d0, 0(a0)
        SET     SECTOR_COUNT, 1
        .endm

        .macro  FLOPPY command
        SET     COMMAND, \command
        move.l  #400, d0
        bsr     await_disk
        LOG     w, DMA_DATA
        .endm

        lea     RESULTS, a5
        move.b  #0xFF, IMRB
        reset
        LOG     b, IMRB
        move.l  CARTRIDGE, (a5)+
        VECTOR  BUS_ERROR_VECTOR, recover
        bsr     size_memory
        bsr     probe_hardware
        bsr     set_up_screen
        bsr     detect_cpu
        bsr     call_line_a
        bsr     set_up_interrupts
        bsr     time_ten_frames
        bsr     talk_to_keyboard
        bsr     read_floppy
        bsr     probe_hard_disk
        move.l  sp, (a5)+
        FINISH

recover:
        movea.l a6, sp
        addq.l  #1, d1
        jmp     (a3)

| Sizes the two banks as a system does: with both configured as 2 MB, chips of 128 KB or 512 KB
| show the words written from offset 8 again higher up. Configures what it found, and then checks
| that memory reads back in steps of 128 KB. Leaves the size in d7. Until the banks are known,
| memory is not where it seems, so nothing is logged.
        .equ    PATTERN_WORDS, 0x100

size_memory:
        move.b  #0x0A, MEMORY_CONFIGURATION
        move.b  MEMORY_CONFIGURATION, d5
        moveq   #0, d6
        suba.l  a0, a0
        bsr.s   size_bank
        movea.l #0x200000, a0
        bsr.s   size_bank
        move.b  d6, MEMORY_CONFIGURATION
        LOG     b, d5
        LOG     b, MEMORY_CONFIGURATION
        VECTOR  BUS_ERROR_VECTOR, recover   | the pattern went over the vectors

        moveq   #0, d1
        moveq   #0, d7
2:      addi.l  #0x20000, d7
        movea.l d7, a0
        TRY     "move.l d7, 8(a0)"
        tst.l   d1
        bne.s   3f
        cmp.l   8(a0), d7
        beq.s   2b
3:      move.l  d7, (a5)+
        rts

| Shifts the two bits of the bank at a0 into d6: 0 for 128 KB (or none), 1 for 512 KB, 2 for 2 MB.
size_bank:
        lsl.b   #2, d6
        lea     8(a0), a1
        move.w  #PATTERN_WORDS - 1, d0
        move.w  #0x1234, d1
1:      move.w  d1, (a1)+
        addi.w  #0x0F1F, d1
        dbra    d0, 1b
        lea     sizes(pc), a2
2:      move.l  (a2)+, d2               | where a copy would show, or 0 for offset 8 itself
        move.w  (a2)+, d3               | the bits for that size
        lea     8(a0, d2.l), a1
        move.w  #PATTERN_WORDS - 1, d0
        move.w  #0x1234, d1
3:      cmp.w   (a1)+, d1
        bne.s   4f
        addi.w  #0x0F1F, d1
        dbra    d0, 3b
        or.b    d3, d6
        rts
4:      tst.l   d2
        bne.s   2b
        rts                             | no chips

sizes:  .long   0x200                   | 128 KB on an STF
        .word   0
        .long   0x400                   | 512 KB on an STF
        .word   1
        .long   0x40000                 | 128 KB on an STE
        .word   0
        .long   0x80000                 | 512 KB on an STE
        .word   1
        .long   0                       | 2 MB
        .word   2

| Reads and then writes each address in the zero-ended list at ARGUMENTS: byte, word and long.
probe_hardware:
        lea     ARGUMENTS, a1
2:      movea.l (a1)+, a2
        moveq   #0, d1
        moveq   #0, d2
        TRY     "tst.b (a2)"
        TRY     "move.w (a2), d0"
        TRY     "cmp.l (a2), d0"
        TRY     "move.b d2, (a2)"
        TRY     "move.w d2, (a2)"
        TRY     "move.l d2, (a2)"
        move.l  d1, (a5)+
        tst.l   (a1)
        bne.s   2b
        rts

| Counts lines with timer B, whose interrupt is still masked, until they stop coming: the beam is
| then in the lower border. The screen goes to the top of the memory, with its last pixels set.
set_up_screen:
        clr.b   TBCR
        move.b  #240, TBDR
        move.b  #8, TBCR
1:      cmpi.b  #1, TBDR
        bne.s   1b
2:      move.b  TBDR, d0
        move.w  #600, d1
3:      cmp.b   TBDR, d0
        bne.s   2b
        dbra    d1, 3b
        move.b  #0x10, TBCR

        move.b  #2, SYNC_MODE
        move.w  #0x700, PALETTE + 2
        movea.l d7, a0
        lea     -0x8000(a0), a0
        move.w  #0xFFFF, 32000 - 8(a0)
        move.l  a0, d0
        lsr.l   #8, d0
        lea     VIDEO_BASE_HIGH, a0
        movep.w d0, 0(a0)
        rts

| Tries what later processors added.
detect_cpu:
        VECTOR  ILLEGAL_VECTOR, recover
        moveq   #0, d1
        TRY     ".word 0x42C0"          | move ccr, d0
        TRY     ".word 0x4E7A, 0x0801"  | movec vbr, d0
        TRY     ".word 0x49C0"          | extb.l d0
        TRY     "move sr, d0"           | this one a 68000 has
        clr.l   ILLEGAL_VECTOR
        VECTOR  LINE_F_VECTOR, recover
        TRY     ".word 0xF280, 0"       | fnop
        move.l  d1, (a5)+
        rts

| From user mode, as a program would; a trap leads back.
call_line_a:
        VECTOR  LINE_A_VECTOR, line_a
        VECTOR  TRAP_1_VECTOR, supervisor
        move.w  #0x0700, sr
        .word   0xA00E
        trap    #1
        rts

line_a: movea.l 2(sp), a0
        LOG     w, (a0)+
        move.l  a0, 2(sp)
        rte

supervisor:
        LOG     b, (sp)
        bset    #5, (sp)
        rte

| Clears the MFP and starts timer C, whose data register must read back while it is stopped.
set_up_interrupts:
        lea     GPIP, a0
        moveq   #0, d0
        movep.l d0, 0(a0)
        movep.l d0, 8(a0)
        movep.l d0, 16(a0)
        move.b  #0x48, VR
        andi.b  #0x0F, TCDCR
1:      move.b  #192, TCDR
        cmpi.b  #192, TCDR
        bne.s   1b
        ori.b   #0x50, TCDCR
        move.b  #2, TDDR                | the serial port's clock, which does not interrupt
        ori.b   #0x01, TCDCR

        VECTOR  HBL_VECTOR, hbl
        VECTOR  VBL_VECTOR, vbl
        VECTOR  TIMER_C_VECTOR, tick
        VECTOR  ACIA_VECTOR, acia
        ori.b   #0x60, IERB
        ori.b   #0x60, IMRB
        rts

hbl:    ori.w   #0x0300, (sp)           | so that there is no second one
        rte

vbl:    addq.l  #1, FRAMES
        rte

tick:   addq.l  #1, TICKS
        move.w  #0x2500, sr             | lets the higher channels in
        bclr    #5, ISRB
        rte

acia:   btst    #0, KEYBOARD_STATUS
        beq.s   1f
        move.b  KEYBOARD_DATA, (a4)+
1:      btst    #4, GPIP
        beq.s   acia
        bclr    #6, ISRB
        rte

| The first STOP finds both blanks waiting.
time_ten_frames:
        stop    #0x2000
        move.w  sr, d1
        LOG     w, d1
        moveq   #1, d0
        bsr.s   sleep
        move.l  TICKS, d1
        moveq   #10, d0
        bsr.s   sleep
        move.l  TICKS, d0
        sub.l   d1, d0
        move.l  d0, (a5)+
        rts

| Waits for d0 vertical blanks.
sleep:  add.l   FRAMES, d0
1:      stop    #0x2300
        cmp.l   FRAMES, d0
        bne.s   1b
        rts

| Resets both ports and the keyboard, sets its clock to a day in December, and reads it.
talk_to_keyboard:
        lea     RECEIVED, a4
        move.b  #3, MIDI_STATUS
        move.b  #0x95, MIDI_STATUS
        move.b  #3, KEYBOARD_STATUS
        move.b  #0x96, KEYBOARD_STATUS
        SEND    MIDI_STATUS, 0xFF
        .irp    byte, 0x80, 0x01, 0x1B, 0x26, 0x12, 0x16, 0x09, 0x15, 0x00, 0x1C
        SEND    KEYBOARD_STATUS, \byte
        .endr
        moveq   #2, d0
        bra     sleep

| Polls the disks' interrupt line for up to d0 ticks; d0 is then 0 if the line fell, or else -1.
await_disk:
        add.l   TICKS, d0
1:      btst    #5, GPIP
        beq.s   2f
        cmp.l   TICKS, d0
        bhi.s   1b
        moveq   #-1, d0
        rts
2:      moveq   #0, d0
        rts

read_floppy:
        SIDE    1
        FLOPPY  0x03                    | restore
        SET     DATA, 2
        FLOPPY  0x13                    | seek
        SET     SECTOR, 3
        DMA_TO  FLOPPY_BUFFER
        FLOPPY  0x80                    | read
        LOG     w, DMA_MODE
        rts

| Reading the floppy's status has raised the line, and with no hard disk nothing pulls it.
probe_hard_disk:
        DMA_TO  HARD_DISK_BUFFER
        bsr.s   1f
        bset    #5, GPIP
1:      SET     HARD_DISK, 0x08
        moveq   #20, d0
        bsr     await_disk
        move.l  d0, (a5)+
        rts
