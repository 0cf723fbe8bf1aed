| Writes the sound chip's registers as a tune's VBL routine does. ARGUMENTS holds records of six
| bytes: a word, the VBL to wait for; a word, the turns of a busy loop (10 cycles each) after it;
| a register and its value. Register 0xFF ends the list; 0xFE halts the CPU as a crashed program
| does, with an address error while the stack pointer is odd.
        .include "guest.inc"
        .equ    VBLS, RESULTS

        move.l  #vbl, VBL_VECTOR
        move.w  #0x2300, sr
        lea     ARGUMENTS, a0
next:   move.w  (a0)+, d0
1:      cmp.w   VBLS, d0
        bhi.s   1b
        move.w  (a0)+, d0
2:      dbra    d0, 2b
        move.b  (a0)+, d1
        move.b  (a0)+, d2
        cmpi.b  #0xFF, d1
        beq.s   done
        cmpi.b  #0xFE, d1
        beq.s   crash
        move.b  d1, PSG_SELECT
        move.b  d2, PSG_DATA
        bra.s   next
done:   FINISH

crash:  movea.l #STACK + 1, sp
        tst.w   1

vbl:    addq.w  #1, VBLS
        rte
