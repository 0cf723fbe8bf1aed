// Floppy disk images in each format, for tests. Archives of them come from outside writers.
#pragma once

#include <string>

#include "support/files.h"

struct TestDisk {
  int tracks = 80;
  int sides = 2;
  int sectorsPerTrack = 9;

  // The ST image, whose boot sector gives the geometry. Its tracks take turns at holding noise,
  // text and runs, so that a packer has to use all its means, and no two sectors are alike.
  Bytes St() const;
  Bytes Msa() const;
  Bytes Dim() const;

  // `count` sectors from the given one, which counts from 1.
  Bytes Sectors(int track, int side, int sector, int count = 1) const;
};

// Makes a new archive of files in the current folder, with the zip program: `level` 0 stores them.
void ZipFiles(const std::string& archive, const std::string& files, int level = 6);

// The raw DEFLATE stream that Python makes of a file, with one of its strategies.
Bytes DeflateFile(const std::string& file, int level, const std::string& strategy);
