| The card's colours. Two of the sixteen change with every line: timer B interrupts as the beam
| leaves the picture, and the new values are in place before it comes back.

        .equ    SKY, 0                          | also the border
        .equ    GLOW, 1
        .equ    PANEL, 2
        .equ    EDGE, 3
        .equ    LILAC, 4
        .equ    AMBER, 5
        .equ    FIRST_BAR, 8
        .equ    WHITE, 8
        .equ    BLACK, 15

init_video:
        move.b  #SYNC_50_HZ, SYNC_MODE
        move.b  #LOW_RESOLUTION, RESOLUTION
        move.b  #SCREEN >> 16, VIDEO_BASE_HIGH
        move.b  #(SCREEN >> 8) & 0xFF, VIDEO_BASE_MID
        movem.l palette(pc), d0-d7
        movem.l d0-d7, PALETTE

        lea     sky(pc), a6
        move.l  #on_frame, VBL_VECTOR
        move.l  #on_line, TIMER_B_VECTOR
        move.b  #1, TBDR
        move.b  #TIMER_COUNTS_LINES, TBCR
        rts

on_frame:
        addq.l  #1, frames
        lea     sky(pc), a6
on_line:
        move.w  (a6)+, PALETTE + 2 * SKY
        move.w  glow - sky - 2(a6), PALETTE + 2 * GLOW
        rte

| Sleeps until the beam has passed the last line of the picture.
wait_for_border:
        stop    #ALLOW_MFP_AND_VBL
        cmpa.l  #sky_end, a6
        bne.s   wait_for_border
        rts

| Palette entries, from 0xRGB. The STE keeps each component's lowest bit above the STF's three.
        .macro  COLOURS list:vararg
        .irp    rgb, \list
        .word   (((\rgb) & 0xEEE) >> 1) + (((\rgb) & 0x111) << 3)
        .endr
        .endm

| Entries for `lines` lines, which lead evenly from one 0xRGB to another.
        .macro  FADE lines, from, to
        .set    line, 0
        .rept   \lines
        .set    mix, 0
        .irp    shift, 8, 4, 0
        .set    old, ((\from >> \shift) & 15) * (\lines - line)
        .set    new, ((\to >> \shift) & 15) * line
        .set    mix, mix * 16 + (old + new + \lines / 2) / \lines
        .endr
        COLOURS mix
        .set    line, line + 1
        .endr
        .endm

palette:
        COLOURS 0x000, 0x000, 0x113, 0x66B, 0xCCF, 0xFC4, 0x000, 0x000
        COLOURS 0xFFF, 0xED2, 0x2CD, 0x3C4, 0xC3C, 0xE33, 0x33D, 0x000

| An entry for each line of the picture, and one for the border below it.
sky:    FADE    40, 0x002, 0x116
        FADE    40, 0x116, 0x528
        FADE    34, 0x528, 0xB47
        FADE    32, 0xB47, 0xF94                | the horizon
        FADE    18, 0x327, 0x004
        FADE    37, 0x004, 0x002
sky_end:

glow:   FADE    12, 0xFFF, 0xFFF
        FADE    21, 0xFFF, 0x39F                | the title
        FADE    8, 0xC36, 0xF93
        FADE    12, 0xF93, 0xFFB
        FADE    148, 0xFFF, 0xFFF

        .if     sky_end - sky != 2 * (SCREEN_HEIGHT + 1) || . - glow != sky_end - sky
        .error  "a raster table has the wrong number of lines"
        .endif
