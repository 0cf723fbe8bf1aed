| Sends a MIDI byte, resets the keyboard processor, and logs in RESULTS what arrives by interrupt.
        .include "guest.inc"

        lea     RESULTS, a0
        move.l  #acia, ACIA_VECTOR
        move.b  #0x48, VR
        move.b  #0x40, IMRB
        SEND    MIDI_STATUS, 0x90
        SEND    KEYBOARD_STATUS, 0x80
        SEND    KEYBOARD_STATUS, 0x01
        move.w  #0x2500, sr
        FINISH

acia:   move.b  KEYBOARD_DATA, (a0)+
        btst    #4, GPIP                | as a system does: until the line is released
        beq.s   acia
        bclr    #6, ISRB
        rte
