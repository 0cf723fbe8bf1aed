| Reads each address in the zero-ended list at ARGUMENTS, as a byte and as a word, under a bus-error
| handler. Each gets two words in RESULTS: how many of the reads faulted, and the word.
        .include "guest.inc"

        move.l  #bus_error, BUS_ERROR_VECTOR
        lea     ARGUMENTS, a0
        lea     RESULTS, a1
next:   move.l  (a0)+, d0
        beq.s   done
        movea.l d0, a2
        lea     1f(pc), a3
        tst.b   (a2)
1:      lea     2f(pc), a3
        move.w  (a2), 2(a1)
2:      addq.l  #4, a1
        bra.s   next
done:   FINISH

bus_error:
        addq.w  #1, (a1)
        lea     STACK, sp
        jmp     (a3)
