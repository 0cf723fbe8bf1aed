| OrvelDefault.ROM: a test card. It is no operating system, but it gives the picture, the sound,
| the keyboard, the mouse and the floppy each something to do.
|
| a6 belongs to the raster interrupt. A routine that does not say what it keeps may change any
| other register.

        .include "hardware.inc"
        .include "memory.inc"

        .text
header: bra.s   start                           | 0x602E, by which a TOS image is known
        .word   0x0100                          | version
        .long   start                           | reset PC
        .long   header                          | base address
        .org    0x18
        .long   0x12262026                      | month, day and year
        .word   3 * 2 + 1                       | United Kingdom, PAL
        .org    0x30

start:  move.w  #ALLOW_NONE, sr
        lea     STACK, sp
        bsr     clear_memory
        bsr     init_mfp
        bsr     init_video
        bsr     init_input
        bsr     init_chime
        bsr     start_disk_read
        move.w  #ALLOW_MFP_AND_VBL, sr
        bsr     draw_card
        bsr     show_pointer

| Whatever changes is drawn while the beam is in the borders, so nothing flickers.
main:   bsr     wait_for_border
        bsr     hide_pointer
        bsr     draw_readings
        bsr     poll_disk
        bsr     show_pointer
        bsr     play_chime
        bsr     time_out_disk
        bra.s   main

| A warm reset leaves RAM as it was.
clear_memory:
        lea     variables, a0
        move.w  #(variables_end - variables) / 2 - 1, d0
        bsr.s   1f
        lea     SCREEN, a0
        move.w  #SCREEN_HEIGHT * LINE_BYTES / 2 - 1, d0
1:      clr.w   (a0)+
        dbra    d0, 1b
        rts

| Two channels, whose interrupts end by themselves.
init_mfp:
        move.b  #MFP_VECTOR_BASE, VR
        move.b  #CHANNEL_TIMER_B, IERA
        move.b  #CHANNEL_TIMER_B, IMRA
        move.b  #CHANNEL_ACIA, IERB
        move.b  #CHANNEL_ACIA, IMRB
        rts

        .include "video.s"
        .include "drawing.s"
        .include "title.s"
        .include "card.s"
        .include "pointer.s"
        .include "input.s"
        .include "chime.s"
        .include "floppy.s"
