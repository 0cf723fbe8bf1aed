| What is where on the card. Text is placed by its column of eight pixels and by its top line.
| tests/support/test_card.cpp reads the panel off the screen, and has to follow if a reading moves.

        .equ    LEFT, 16
        .equ    WIDTH, SCREEN_WIDTH - 2 * LEFT
        .equ    TITLE_X, (SCREEN_WIDTH - TITLE_WIDTH) / 2
        .equ    TITLE_Y, 12

        .equ    BARS, 8
        .equ    BAR_WIDTH, WIDTH / BARS
        .equ    BARS_Y, 76
        .equ    BAR_HEIGHT, 24
        .equ    STRIP_HEIGHT, 6

        .equ    PANEL_Y, 114
        .equ    PANEL_HEIGHT, 44
        .equ    LEFT_LABEL, 3
        .equ    LEFT_READING, 12
        .equ    RIGHT_LABEL, 24
        .equ    RIGHT_READING, 34
        .equ    ROW_1, 120                      | frames since the reset; the last key
        .equ    ROW_2, 132                      | the pointer's x and y; the buttons
        .equ    ROW_3, 144                      | the disk's line

draw_card:
        AT      TITLE_X+2, TITLE_Y+2, BLACK
        bsr     draw_title
        AT      TITLE_X, TITLE_Y, GLOW
        bsr     draw_title
        TEXT    8, 60, LILAC, SKY, "An Atari ST/STE emulator"
        bsr     draw_bars
        bsr     draw_panel
        TEXT    4, 170, LILAC, SKY, "Press F12 to stop, then choose a"
        TEXT    10, 170, AMBER, SKY, "F12"
        TEXT    5, 182, LILAC, SKY, "TOS image on the Options page."
        rts

| The bars from white to black, over a strip of the same colours the other way round.
draw_bars:
        RECTANGLE LEFT-1, BARS_Y-1, WIDTH+2, BAR_HEIGHT+STRIP_HEIGHT+2, EDGE
        AT      LEFT, BARS_Y, FIRST_BAR
        moveq   #BAR_HEIGHT, d6
        moveq   #1, d7
        bsr.s   1f
        AT      LEFT, BARS_Y+BAR_HEIGHT, BLACK
        moveq   #STRIP_HEIGHT, d6
        moveq   #-1, d7
1:      moveq   #BAR_WIDTH, d3
2:      bsr     fill_rectangle
        add.w   d7, d2
        add.w   d3, d0
        cmpi.w  #LEFT + WIDTH, d0
        bne.s   2b
        rts

draw_panel:
        RECTANGLE LEFT-1, PANEL_Y-1, WIDTH+2, PANEL_HEIGHT+2, EDGE
        RECTANGLE LEFT, PANEL_Y, WIDTH, PANEL_HEIGHT, PANEL
        TEXT    LEFT_LABEL, ROW_1, LILAC, PANEL, "Frame"
        TEXT    RIGHT_LABEL, ROW_1, LILAC, PANEL, "Last key"
        TEXT    LEFT_LABEL, ROW_2, LILAC, PANEL, "Pointer"
        TEXT    RIGHT_LABEL, ROW_2, LILAC, PANEL, "Buttons"
        TEXT    LEFT_LABEL, ROW_3, LILAC, PANEL, "Drive A"
        TEXT    LEFT_READING+3, ROW_2, AMBER, PANEL, ","
        TEXT    RIGHT_READING, ROW_1, AMBER, PANEL, "$"
        STRING  "Reading..."
draw_disk_line:                                 | the string at a0
        WRITE   LEFT_READING, ROW_3, AMBER, PANEL
        rts

| Writes a variable of the given size, with leading zeros.
        .macro  NUMBER size, variable, base, length, column, y
        moveq   #0, d7
        move.\size \variable, d7
        moveq   #\base, d6
        moveq   #\length, d5
        bsr     format_number
        WRITE   \column, \y, AMBER, PANEL
        .endm

draw_readings:
        NUMBER  l, frames, 10, 7, LEFT_READING, ROW_1
        NUMBER  b, last_key, 16, 2, RIGHT_READING+1, ROW_1
        NUMBER  w, pointer_x, 10, 3, LEFT_READING, ROW_2
        NUMBER  w, pointer_y, 10, 3, LEFT_READING+4, ROW_2
        moveq   #0, d4
        move.b  buttons, d4
        lsl.w   #2, d4
        lea     button_names(pc, d4.w), a0
        WRITE   RIGHT_READING, ROW_2, AMBER, PANEL
        rts

button_names:
        .asciz  "- -", "- R", "L -", "L R"
