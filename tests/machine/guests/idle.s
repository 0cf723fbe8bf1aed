| Does nothing, so that a test can work the machine from outside.
        .include "guest.inc"
        FINISH
