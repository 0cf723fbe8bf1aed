| Shapes, rectangles and text in low resolution.
|
| The unit is a cell: eight pixels of one line, with a byte in each of the four planes. Two cells
| interleave in a block of eight bytes, so a cell's bytes are every second one, as MOVEP takes them.

        .equ    GLYPH_SIZE, 8

| Copies the byte in d4 into all four of its bytes. Changes d5.
        .macro  SPREAD_MASK
        move.b  d4, d5
        lsl.w   #8, d4
        move.b  d5, d4
        move.w  d4, d5
        swap    d4
        move.w  d5, d4
        .endm

| Gives the pixels of mask d4.b in the cell at `cell` the planes d2. Changes d4 and d5.
        .macro  PAINT cell
        SPREAD_MASK
        movep.l 0(\cell), d5
        eor.l   d2, d5
        not.l   d4
        and.l   d4, d5
        eor.l   d2, d5
        movep.l d5, 0(\cell)
        .endm

| Moves `cell` to the right: to the other half of its block, or to the next block. Changes d4.
        .macro  NEXT_CELL cell
        move.w  \cell, d4
        addq.l  #1, \cell
        lsr.w   #1, d4
        bcc.s   .Lsame_block\@
        addq.l  #6, \cell
.Lsame_block\@:
        .endm

| Turns a colour number into its planes: a cell full of that colour.
        .macro  TO_PLANES register
        lsl.w   #2, \register
        lea     planes(pc), a1
        move.l  (a1, \register\().w), \register
        .endm

planes: .irp    n, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
        .byte   -(\n & 1), -((\n >> 1) & 1), -((\n >> 2) & 1), -(\n >> 3)
        .endr

| Points a1 at the cell that holds pixel d0, d1. Changes d4.
find_cell:
        move.w  d1, d4
        mulu    #LINE_BYTES, d4
        lea     SCREEN, a1
        adda.w  d4, a1
        moveq   #-16, d4
        and.w   d0, d4
        lsr.w   #1, d4
        adda.w  d4, a1
        btst    #3, d0
        beq.s   1f
        addq.l  #1, a1
1:      rts

| Draws the d3 rows of eight pixels at a0 in colour d2, at any pixel d0, d1. Keeps registers.
draw_shape:
        movem.l d2-d7/a0-a2, -(sp)
        TO_PLANES d2
        bsr.s   find_cell
        movea.l a1, a2
        NEXT_CELL a2
        moveq   #7, d6
        and.w   d0, d6
        bra.s   3f
1:      moveq   #0, d7
        move.b  (a0)+, d7
        ror.w   d6, d7                          | what leaves the first cell is in the high byte
        move.b  d7, d4
        PAINT   a1
        cmpi.w  #SCREEN_WIDTH - 8, d0
        bcc.s   2f
        move.w  d7, d4
        lsr.w   #8, d4
        PAINT   a2
2:      lea     LINE_BYTES(a1), a1
        lea     LINE_BYTES(a2), a2
3:      dbra    d3, 1b
        movem.l (sp)+, d2-d7/a0-a2
        rts

| Fills d3 by d6 pixels from d0, d1 with colour d2, a column of cells at a time. Keeps registers.
fill_rectangle:
        movem.l d0-d7/a1, -(sp)
        TO_PLANES d2
        add.w   d0, d3                          | the right edge
1:      bsr     find_cell
        moveq   #0, d7
2:      moveq   #7, d4                          | gather the pixels up to the cell's or that edge
        sub.w   d0, d4
        andi.w  #7, d4
        bset    d4, d7
        addq.w  #1, d0
        cmp.w   d3, d0
        dbeq    d4, 2b
        move.w  d6, -(sp)
        bra.s   4f
3:      move.b  d7, d4
        PAINT   a1
        lea     LINE_BYTES(a1), a1
4:      dbra    d6, 3b
        move.w  (sp)+, d6
        cmp.w   d3, d0
        bne.s   1b
        movem.l (sp)+, d0-d7/a1
        rts

| Writes the string at a0 in colour d2 on colour d3, at d0 (a multiple of 8), d1.
draw_text:
        TO_PLANES d2
        TO_PLANES d3
        eor.l   d3, d2                          | the planes in which the two differ
        bsr     find_cell
        bra.s   2f
1:      bsr.s   draw_character
        NEXT_CELL a1
2:      moveq   #0, d4
        move.b  (a0)+, d4
        bne.s   1b
        rts

| One character of draw_text: d4, at a1.
draw_character:
        lsl.w   #3, d4
        lea     font - 0x20 * GLYPH_SIZE(pc), a2
        adda.w  d4, a2
        movea.l a1, a3
        moveq   #GLYPH_SIZE - 1, d6
1:      move.b  (a2)+, d4
        SPREAD_MASK
        and.l   d2, d4
        eor.l   d3, d4
        movep.l d4, 0(a3)
        lea     LINE_BYTES(a3), a3
        dbra    d6, 1b
        rts

| Gives in a0 the last d5 digits of d7.l in base d6, as a string. Changes d4, d5 and d7.
format_number:
        lea     digits, a0
        adda.w  d5, a0
        clr.b   (a0)
        bra.s   2f
1:      move.l  d7, d4                          | DIVU's quotient is a word, so it takes two
        clr.w   d4
        swap    d4
        divu    d6, d4
        swap    d7
        move.w  d4, d7
        swap    d7
        move.w  d7, d4
        divu    d6, d4
        move.w  d4, d7
        swap    d4
        move.b  numerals(pc, d4.w), -(a0)
2:      dbra    d5, 1b
        rts

numerals:
        .ascii  "0123456789ABCDEF"

| The printable ASCII characters, a byte for each row.
font:   .include "font.inc"
        .if     . - font != (0x7F - 0x20) * GLYPH_SIZE
        .error  "the font has the wrong number of glyphs"
        .endif

| The calls above, for constant arguments.

        .macro  AT x, y, colour
        move.w  #\x, d0
        move.w  #\y, d1
        moveq   #\colour, d2
        .endm

        .macro  RECTANGLE x, y, width, height, colour
        AT      (\x), (\y), \colour
        move.w  #\width, d3
        moveq   #\height, d6
        bsr     fill_rectangle
        .endm

| Points a0 at a string, which goes to the end of the ROM.
        .macro  STRING string
        lea     .Lstring\@(pc), a0
        .text   1
.Lstring\@:
        .asciz  "\string"
        .even
        .text   0
        .endm

| Writes the string at a0.
        .macro  WRITE column, y, ink, paper
        AT      (8*(\column)), (\y), \ink
        moveq   #\paper, d3
        bsr     draw_text
        .endm

        .macro  TEXT column, y, ink, paper, string
        STRING  "\string"
        WRITE   \column, \y, \ink, \paper
        .endm
