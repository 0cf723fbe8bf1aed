"""Writes a few tiny disks, plain and zipped, into a folder, for the fuzzer to start from."""

import io
import pathlib
import struct
import sys
import zipfile

TRACK = (b"A sector, a track, a side and a disk. " * 20 + bytes(range(0xE5))).ljust(9 * 512, b"\0")
TEXT = TRACK.rstrip(b"\0")
PACKED_TRACK = TEXT + b"\xE5\0" + struct.pack(">H", len(TRACK) - len(TEXT))


def msa_record(data):
    return struct.pack(">H", len(data)) + data


IMAGES = {
    "st": TRACK,
    "boot": struct.pack("<19xH3xHH", 9, 9, 1) + TRACK[28:],
    "msa": struct.pack(">5H", 0x0E0F, 9, 1, 0, 0) + msa_record(PACKED_TRACK) + msa_record(TRACK),
    "dim": struct.pack("<2s6x4H16x", b"BB", 9, 0, 1, 1) + TRACK[:600],
    "large": bytes(720 * 512),
}
METHODS = {
    "stored": (zipfile.ZIP_STORED, None),
    "level0": (zipfile.ZIP_DEFLATED, 0),
    "level9": (zipfile.ZIP_DEFLATED, 9),
}

folder = pathlib.Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)
for name, image in IMAGES.items():
    (folder / name).write_bytes(image)
    for suffix, (method, level) in METHODS.items():
        with zipfile.ZipFile(folder / f"{name}-{suffix}", "w", method, compresslevel=level) as seed:
            if name == "dim":
                seed.writestr("readme.txt", "The disk is not always the first entry.")
            seed.writestr("disk.st", image)


class Stream(io.RawIOBase):
    """A file that cannot seek, so that each entry's sizes follow its data."""

    def __init__(self):
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, data):
        self.data += data
        return len(data)


stream = Stream()
with zipfile.ZipFile(stream, "w", zipfile.ZIP_DEFLATED) as seed:
    seed.writestr("first.st", IMAGES["st"])
    seed.writestr("second.msa", IMAGES["msa"])
(folder / "streamed").write_bytes(stream.data)
