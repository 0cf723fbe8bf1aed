| OrvelDefault.ST: an empty 720 KB disk that any TOS can list, with a greeting for the test card.

        .include "disk.inc"

        .equ    SECTOR_SIZE, 512
        .equ    SECTORS_PER_TRACK, 9
        .equ    SIDES, 2
        .equ    SECTORS, 80 * SIDES * SECTORS_PER_TRACK
        .equ    SECTORS_PER_FAT, 5
        .equ    MEDIA, 0xF9                     | 3.5 inches, two sides

| The file system's numbers are little-endian.
        .macro  LE16 value
        .byte   (\value) & 0xFF, (\value) >> 8
        .endm

| The boot sector. Its words do not add up to 0x1234, so TOS does not run it.
        .text
        .word   0                               | no branch to boot code
        .ascii  "Orvel "
        .byte   0x4F, 0x52, 0x56                | serial number
        LE16    SECTOR_SIZE
        .byte   2                               | sectors per cluster
        LE16    1                               | reserved sectors: this one
        .byte   2                               | FATs
        LE16    112                             | entries in the root folder
        LE16    SECTORS
        .byte   MEDIA
        LE16    SECTORS_PER_FAT
        LE16    SECTORS_PER_TRACK
        LE16    SIDES

        .org    GREETING_OFFSET
        .ascii  "Hello from the floppy!"
        .org    GREETING_OFFSET + GREETING_LENGTH, 0x20

| Both FATs, with every cluster free.
        .irp    fat, 0, 1
        .org    (1 + \fat * SECTORS_PER_FAT) * SECTOR_SIZE
        .byte   MEDIA, 0xFF, 0xFF
        .endr

        .org    SECTORS * SECTOR_SIZE
