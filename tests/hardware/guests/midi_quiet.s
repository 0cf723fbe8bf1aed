| Sets up the MIDI port as a system does, and looks at its status at every keyboard byte. RESULTS,
| as bytes: the status after the set-up; then, from the keyboard's interrupts, every status bit
| seen, the bits always seen, and the count of bytes.
        .include "guest.inc"

        move.b  #0x03, MIDI_STATUS      | master reset
        move.b  #0x95, MIDI_STATUS      | receive interrupt on, 8 bits, divide by 16
        move.b  MIDI_STATUS, RESULTS
        move.b  #0xFF, RESULTS + 2
        move.l  #acia, ACIA_VECTOR
        move.b  #0x48, VR
        move.b  #0x40, IMRB
        move.w  #0x2500, sr
        FINISH

acia:   move.b  MIDI_STATUS, d0
        or.b    d0, RESULTS + 1
        and.b   d0, RESULTS + 2
        tst.b   KEYBOARD_DATA
        addq.b  #1, RESULTS + 3
        bclr    #6, ISRB
        rte
