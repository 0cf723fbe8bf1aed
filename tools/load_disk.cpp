// Loads a disk image as Orvel would, and tells its geometry.

#include <cstdio>
#include <cstdlib>

#include "floppy/disk_image.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: load_disk IMAGE | ARCHIVE.zip/IMAGE\n", stderr);
    return EXIT_FAILURE;
  }
  if (!Disk_Load(argv[1])) {
    std::fprintf(stderr, "load_disk: %s is unreadable, damaged or not a disk image\n", argv[1]);
    return EXIT_FAILURE;
  }
  std::printf("tracks %d sides %d sectors %d\n", g_diskTracks, g_diskSides, g_diskSectorsPerTrack);
  return EXIT_SUCCESS;
}
