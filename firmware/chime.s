| The chime: a rising chord, one note on each of the sound chip's three channels.

        .equ    MIXER_SILENT, 0xFF              | no tones, no noise, and both ports are outputs
        .equ    LOUDEST, 13
        .equ    FADE_SHIFT, 2                   | a note loses a step of volume every 4 frames

        .macro  NOTE hertz, frame
        .word   2000000 / 16 / \hertz, \frame
        .endm

| They wait for the drive to have spun up.
notes:  NOTE    523, 24                         | C
        NOTE    659, 31                         | E
        NOTE    784, 38                         | G
notes_end:

init_chime:
        lea     notes(pc), a0
        moveq   #PSG_TONE_A, d0
1:      SET_PSG d0, 1(a0)
        addq.b  #1, d0
        SET_PSG d0, (a0)
        addq.b  #1, d0
        addq.l  #4, a0
        cmpa.l  #notes_end, a0
        bne.s   1b
        rts

| Sets each channel's volume from the age of its note. Even volume 0 can just be heard, so a note
| that is over is switched off as well.
play_chime:
        lea     notes(pc), a0
        moveq   #0, d0                          | the channel
        move.b  #MIXER_SILENT, d3
1:      move.l  frames, d1
        movea.w 2(a0), a1
        sub.l   a1, d1                          | before the note, this is as good as ages after it
        lsr.l   #FADE_SHIFT, d1
        moveq   #LOUDEST, d2
        sub.l   d1, d2
        bcs.s   2f
        bclr    d0, d3
        moveq   #PSG_VOLUME_A, d1
        add.b   d0, d1
        SET_PSG d1, d2
2:      addq.b  #1, d0
        addq.l  #4, a0
        cmpa.l  #notes_end, a0
        bne.s   1b
        SET_PSG #PSG_MIXER, d3
        rts
