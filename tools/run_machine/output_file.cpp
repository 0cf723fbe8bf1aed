/*
 * Writes the results of a run to files opened in the constructor, so that a path that cannot be
 * opened fails before any work is done. An empty path leaves file_ null, which turns the writes
 * and Close into no-ops.
 */
#include "run_machine/output_file.h"

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "common/byte_order.h"
#include "common/text.h"
#include "hardware/memory_block.h"

namespace {

// The field's top bits are repeated below it, so that its full range becomes the byte's.
constexpr uint8_t WidenField(uint16_t pixel, int shift, int bits) {
  const int field = pixel >> shift & ((1 << bits) - 1);
  // With 5 bits, 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132; with 6 bits, 63 gives 252 | 3
  // = 255.
  return field << (8 - bits) | field >> (2 * bits - 8);
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  file_.reset(std::fopen(path_.c_str(), "wb"));
  Check(file_ != nullptr);
}

void OutputFile::WritePicture(FrameView frame) {
  if (!file_) return;
  const std::string header = Text_Format("P6\n%d %d\n255\n", kFrameWidth, kFrameHeight);
  std::vector<uint8_t> bytes(header.begin(), header.end());
  for (int y = 0; y < kFrameHeight; ++y) {
    for (const uint16_t pixel : frame.Row(y)) {
      bytes.push_back(WidenField(pixel, 11, 5));
      bytes.push_back(WidenField(pixel, 5, 6));
      bytes.push_back(WidenField(pixel, 0, 5));
    }
  }
  Write(std::as_bytes(std::span(bytes)));
}

void OutputFile::WriteRam() {
  if (!file_) return;
  std::vector<uint8_t> bytes(g_ramBase, g_ramBase + kMaxRamSize);
  // Swaps a copy, so the machine's own memory keeps its order.
  SwapBytePairs(bytes);
  Write(std::as_bytes(std::span(bytes)));
}

void OutputFile::WriteSamples(std::span<const int16_t> samples) {
  if (file_) Write(std::as_bytes(samples));
}

void OutputFile::Close() {
  // Buffered bytes may reach the disk only now, so a failure can first show here. release() comes
  // first because a stream must not be closed twice, even after fclose fails.
  if (file_) Check(std::fclose(file_.release()) == 0);
}

void OutputFile::Write(std::span<const std::byte> bytes) {
  Check(std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size());
}

void OutputFile::Check(bool succeeded) const {
  if (!succeeded) throw std::system_error(errno, std::generic_category(), "cannot write " + path_);
}
