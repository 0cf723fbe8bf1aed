// A libFuzzer target that offers any bytes to Disk_Load, as a file and as an archive that holds
// one. scripts/fuzz builds it and runs it in a folder of its own.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "common/file.h"
#include "floppy/disk_image.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

auto LoadedDisk() {
  return std::tuple(g_diskImage.data(), g_diskImage.size(), g_diskTracks, g_diskSides,
                    g_diskSectorsPerTrack);
}

// The controller relies on every sector of the geometry lying inside the image.
void Load(const char* path) {
  const auto before = LoadedDisk();
  if (Disk_Load(path)) {
    const int64_t sectors = int64_t{g_diskTracks} * g_diskSides * g_diskSectorsPerTrack;
    Require(sectors > 0 && sectors * kSectorSize <= std::ssize(g_diskImage));
  } else {
    Require(LoadedDisk() == before);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  File file(std::fopen("input.zip", "wb"));
  Require(file && std::fwrite(data, 1, size, file.get()) == size);
  file.reset();

  Load("input.zip");
  Load("input.zip/disk.st");
  return 0;
}
