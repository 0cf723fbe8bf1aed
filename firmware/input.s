| Keys and mouse. The keyboard processor sends a key as one byte, and anything else as a packet
| whose first byte says what follows.

        .equ    FIRST_RELEASE, 0x80
        .equ    FIRST_MOUSE_PACKET, 0xF8        | plus the buttons; then dx and dy
        .equ    FIRST_OTHER_PACKET, 0xFC        | unasked, only a joystick's: one more byte
        .equ    MOUSE_BUTTONS, 0x03

init_input:
        move.w  #SCREEN_WIDTH / 2, pointer_x
        move.w  #SCREEN_HEIGHT / 2, pointer_y
        move.l  #take_first_byte, next_byte
        move.l  #on_keyboard, ACIA_VECTOR
        move.b  #ACIA_RESET, KEYBOARD_CONTROL
        move.b  #ACIA_RUN, KEYBOARD_CONTROL

| The keyboard processor outlives a reset, in whatever mode it was left; this resets it too.
        .irp    command, 0x80, 0x01
1:      btst    #ACIA_CAN_SEND_BIT, KEYBOARD_CONTROL
        beq.s   1b
        move.b  #\command, KEYBOARD_DATA
        .endr
        rts

on_keyboard:
        move.w  #ALLOW_MFP, sr                  | a raster colour cannot wait
        movem.l d0-d1/a0, -(sp)
        move.b  KEYBOARD_DATA, d0
        movea.l next_byte, a0
        move.l  #take_first_byte, next_byte
        jsr     (a0)
        movem.l (sp)+, d0-d1/a0
        rte

| Each of these takes a byte in d0, and names its successor if the packet goes on.

take_first_byte:
        cmpi.b  #FIRST_OTHER_PACKET, d0
        bcc.s   2f
        cmpi.b  #FIRST_MOUSE_PACKET, d0
        bcc.s   1f
        cmpi.b  #FIRST_RELEASE, d0
        bcc.s   ignore_byte
        move.b  d0, last_key
        rts
1:      andi.b  #MOUSE_BUTTONS, d0
        move.b  d0, buttons
        move.l  #take_dx, next_byte
        rts
2:      move.l  #ignore_byte, next_byte
ignore_byte:
        rts

take_dx:
        move.l  #take_dy, next_byte
        lea     pointer_x, a0
        move.w  #SCREEN_WIDTH - 1, d1
        bra.s   move_pointer

take_dy:
        lea     pointer_y, a0
        move.w  #SCREEN_HEIGHT - 1, d1

| Adds the signed byte d0 to the word at a0, which stays between 0 and d1.
move_pointer:
        ext.w   d0
        add.w   (a0), d0
        bpl.s   1f
        moveq   #0, d0
1:      cmp.w   d1, d0
        ble.s   2f
        move.w  d1, d0
2:      move.w  d0, (a0)
        rts
