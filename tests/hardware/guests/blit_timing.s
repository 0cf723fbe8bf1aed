| Times one blit on the STE with timer A, which counts down at the MFP's clock / 10. ARGUMENTS: a
| job as blit_jobs has it, then a word: 0 to wait for busy to clear, 1 to set it again meanwhile.
| RESULTS: the ticks from the start to the end, as a word; how often busy was seen set, as a word.
        .include "guest.inc"

        .equ    BLITTER, 0xFFFF8A00
        .equ    DELAY_DIVIDE_BY_10, 2

        lea     BLITTER, a1
        lea     ARGUMENTS, a2
        movea.l a2, a0
        movea.l a1, a3
        moveq   #0x3C / 2 - 1, d0
1:      move.w  (a0)+, (a3)+
        dbra    d0, 1b
        move.b  0x3D(a2), 0x3D(a1)
        move.b  0x3C(a2), d2
        move.w  0x40(a2), d3
        moveq   #0, d4                  | times busy was seen
        lea     TADR, a4

        move.b  #0, (a4)                | 256 ticks
        move.b  #DELAY_DIVIDE_BY_10, TACR
        move.b  (a4), d5
1:      cmp.b   (a4), d5                | wait for a tick to begin
        beq.s   1b
        move.b  (a4), d5
        move.b  d2, 0x3C(a1)
        tst.w   d3
        bne.s   hurry
poll:   addq.w  #1, d4
        btst.b  #7, 0x3C(a1)
        bne.s   poll
        bra.s   done
hurry:  addq.w  #1, d4
        bset.b  #7, 0x3C(a1)
        bne.s   hurry
done:   move.b  (a4), d6
        sub.b   d6, d5
        move.b  d5, RESULTS + 1
        subq.w  #1, d4
        move.w  d4, RESULTS + 2
        FINISH
