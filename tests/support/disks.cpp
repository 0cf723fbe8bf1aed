/*
 * Builds floppy images in memory and has outside programs pack files. St draws its sectors from a
 * generator with the default seed, so each call gives the same bytes for one geometry. Msa, Dim
 * and Sectors each start from a new St image and so agree with one another.
 */
#include "support/disks.h"

#include <algorithm>
#include <random>

#include "common/byte_order.h"
#include "common/text.h"

namespace {

constexpr int kSectorBytes = 512;
constexpr uint8_t kMsaRunMarker = 0xE5;

void AppendBe16(Bytes& bytes, uint16_t word) {
  bytes.insert(bytes.end(), {HighByte(word), LowByte(word)});
}

void SetLe16(Bytes& bytes, size_t at, uint16_t word) {
  bytes[at] = LowByte(word);
  bytes[at + 1] = HighByte(word);
}

Bytes MakeSector(int track, int index, std::minstd_rand& random) {
  const char* const words[] = {"track ", "sector ", "side ", "of the ", "head ", "motor ", "\n"};
  Bytes sector;
  AppendBe16(sector, index);
  while (sector.size() < kSectorBytes) {
    const uint32_t n = random() >> 8;
    const std::string_view word = words[n % std::size(words)];
    switch (track % 3) {
      case 0: sector.push_back(n); break;
      case 1: sector.insert(sector.end(), word.begin(), word.end()); break;
      // Up to 399 bytes of 0xE5, 0xE6 or 0xE7, so the marker turns up as data too. A length of 0
      // just draws again.
      case 2: sector.insert(sector.end(), n % 400, kMsaRunMarker + n % 3); break;
    }
  }
  sector.resize(kSectorBytes);
  return sector;
}

Bytes PackTrack(std::span<const uint8_t> track) {
  Bytes packed;
  for (size_t at = 0, run = 0; at < track.size(); at += run) {
    for (run = 1; at + run < track.size() && track[at + run] == track[at];) ++run;
    // A packed run takes four bytes, so shorter ones are copied: five of 0x41 become E5 41 00 05.
    // The marker is packed even when alone, as E5 E5 00 01, or it would read as the start of a
    // run.
    if (run < 4 && track[at] != kMsaRunMarker) {
      packed.insert(packed.end(), run, track[at]);
    } else {
      packed.insert(packed.end(), {kMsaRunMarker, track[at]});
      AppendBe16(packed, run);
    }
  }
  // Packed bytes must be fewer, not equal: a record as long as the track means that it is raw.
  return packed.size() < track.size() ? packed : Bytes(track.begin(), track.end());
}

}  // namespace

Bytes TestDisk::St() const {
  std::minstd_rand random;
  const int total = tracks * sides * sectorsPerTrack;
  Bytes image;
  for (int index = 0; index < total; ++index) {
    const Bytes sector = MakeSector(index / sectorsPerTrack, index, random);
    image.insert(image.end(), sector.begin(), sector.end());
  }
  // The geometry goes over the first sector's finished bytes. 80 tracks of 2 sides and 9 sectors
  // make 1440, stored as A0 05.
  SetLe16(image, 0x13, total);
  SetLe16(image, 0x18, sectorsPerTrack);
  SetLe16(image, 0x1A, sides);
  return image;
}

Bytes TestDisk::Msa() const {
  Bytes msa;
  // Sides and tracks are given as the last number, counted from 0: the default disk has 1 and 79
  // here.
  for (const int word : {0x0E0F, sectorsPerTrack, sides - 1, 0, tracks - 1}) AppendBe16(msa, word);
  const Bytes image = St();
  const size_t trackSize = sectorsPerTrack * kSectorBytes;
  for (size_t at = 0; at < image.size(); at += trackSize) {
    const Bytes record = PackTrack(std::span(image).subspan(at, trackSize));
    // Run and record lengths are 16-bit words, which holds for up to 127 sectors a track.
    AppendBe16(msa, record.size());
    msa.insert(msa.end(), record.begin(), record.end());
  }
  return msa;
}

Bytes TestDisk::Dim() const {
  Bytes dim = St();
  dim.insert(dim.begin(), 32, 0);
  dim[0] = dim[1] = 'B';
  SetLe16(dim, 8, sectorsPerTrack);
  SetLe16(dim, 12, tracks - 1);
  SetLe16(dim, 14, sides);
  return dim;
}

Bytes TestDisk::Sectors(int track, int side, int sector, int count) const {
  const Bytes image = St();
  // Sides alternate within a track: track 1, side 0, sector 1 is sector 18 of the image, at byte
  // 9216.
  const auto first =
      image.begin() + ((track * sides + side) * sectorsPerTrack + sector - 1) * kSectorBytes;
  return {first, first + count * kSectorBytes};
}

void ZipFiles(const std::string& archive, const std::string& files, int level) {
  // The zip program would add to an archive that is already there.
  std::filesystem::remove(archive);
  RunCommand(Text_Format("zip -q -%d %s %s", level, archive.c_str(), files.c_str()));
}

Bytes DeflateFile(const std::string& file, int level, const std::string& strategy) {
  // Negative `wbits` leaves out the zlib header and checksum.
  const std::string stream = RunCommand(Text_Format(
      "python3 -c 'import sys, zlib\n"
      "packer = zlib.compressobj(%d, wbits=-15, strategy=zlib.%s)\n"
      "sys.stdout.buffer.write(packer.compress(sys.stdin.buffer.read()) + packer.flush())' < %s",
      level, strategy.c_str(), file.c_str()));
  return {stream.begin(), stream.end()};
}
