| Finds drive A as a system does at boot, with no disk in it: a seek out and a restore, neither
| waiting for the motor. Then watches the motor-on bit until it falls. RESULTS, as longs: the
| status after the restore, the track register then, and the frame in which the bit fell.

        .include "guest.inc"
        .include "floppy.inc"

        lea     RESULTS, a5
        moveq   #0, d7
        move.l  #frame, VBL_VECTOR
        move.w  #0x2300, sr
        PORT_A  DRIVE_A_SIDE_0
        SET     DATA, 10
        SET     COMMAND, 0x1B           | seek, without spin-up
        AWAIT
        SET     COMMAND, 0x0B           | restore, without spin-up
        AWAIT
        GET     COMMAND, d0
        move.l  d0, (a5)+
        GET     TRACK, d0
        move.l  d0, (a5)+
1:      GET     COMMAND, d0
        btst    #MOTOR_ON_BIT, d0
        bne.s   1b
        move.l  d7, (a5)+
        FINISH

frame:  addq.l  #1, d7
        rte
