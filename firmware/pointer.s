| The mouse pointer: an arrow that is lifted off the card while anything else is drawn.

        .equ    ARROW_ROWS, 13

| Keeps the two blocks of each line that the arrow can touch, and then draws it. Near the bottom it
| runs into memory that is not shown.
show_pointer:
        movem.w pointer_x, d0-d1
        bsr     find_cell
        move.l  a1, d4
        andi.w  #-8, d4
        move.l  d4, pointer_block
        movea.l d4, a0
        lea     under_pointer, a1
        moveq   #ARROW_ROWS - 1, d2
1:      movem.l (a0), d4-d7
        movem.l d4-d7, (a1)
        lea     LINE_BYTES(a0), a0
        lea     16(a1), a1
        dbra    d2, 1b

        moveq   #ARROW_ROWS, d3
        lea     arrow_outline(pc), a0
        moveq   #BLACK, d2
        bsr     draw_shape
        lea     arrow_inside(pc), a0
        moveq   #WHITE, d2
        bra     draw_shape

hide_pointer:
        movea.l pointer_block, a0
        lea     under_pointer, a1
        moveq   #ARROW_ROWS - 1, d2
1:      movem.l (a1)+, d4-d7
        movem.l d4-d7, (a0)
        lea     LINE_BYTES(a0), a0
        dbra    d2, 1b
        rts

| A byte for each row of the arrow, with a bit set wherever the row has `pixel`.
        .macro  ARROW pixel
        ROW     \pixel, XX......
        ROW     \pixel, XoX.....
        ROW     \pixel, XooX....
        ROW     \pixel, XoooX...
        ROW     \pixel, XooooX..
        ROW     \pixel, XoooooX.
        ROW     \pixel, XooooooX
        ROW     \pixel, XooooXXX
        ROW     \pixel, XoXooX..
        ROW     \pixel, XX.XooX.
        ROW     \pixel, ...XooX.
        ROW     \pixel, ....XooX
        ROW     \pixel, ....XXX.
        .endm

        .macro  ROW pixel, row
        .set    bits, 0
        .irpc   here, \row
        .set    bits, bits * 2
        .ifc    \here, \pixel
        .set    bits, bits + 1
        .endif
        .endr
        .byte   bits
        .endm

arrow_outline:
        ARROW   X
arrow_inside:
        ARROW   o
        .even
