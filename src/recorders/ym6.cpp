#include "recorders/ym6.h"

#include "recorders/new_file.h"

namespace {

constexpr uint32_t kInterleaved = 1;  // a register's values lie together, not a frame's
constexpr uint32_t kChipClock = 2000000;
constexpr uint16_t kFramesPerSecond = 50;
constexpr int kStreamCount = 16;  // the last two, the chip's ports, stay empty

void Ym6_PutString(NewFile& file, std::string_view text) {
  file.PutText(text);
  file.PutByte(0);
}

void PutHeader(NewFile& file, std::string_view songName, uint32_t frameCount) {
  file.PutText("YM6!");
  file.PutText("LeOnArD!");  // the check string that players look for
  file.PutBe32(frameCount);
  file.PutBe32(kInterleaved);
  file.PutBe16(0);  // digidrum samples
  file.PutBe32(kChipClock);
  file.PutBe16(kFramesPerSecond);
  file.PutBe32(0);  // the frame to loop to
  file.PutBe16(0);  // bytes of additional data
  Ym6_PutString(file, songName);
  Ym6_PutString(file, "Unknown.");  // the author
  Ym6_PutString(file, "Generated with Orvel");
}

}  // namespace

int Ym6_WriteFile(const std::string& path, std::span<const YmRegisters> frames) {
  NewFile file(path);
  PutHeader(file, path, frames.size());
  for (int stream = 0; stream < kStreamCount; ++stream) {
    for (const YmRegisters& frame : frames) {
      file.PutByte(stream < kYmRegisterCount ? frame[stream] : 0);
    }
  }
  file.PutText("End!");
  return file.Commit() ? 0 : file.error();
}
