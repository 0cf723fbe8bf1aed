#include "recorders/wav.h"

#include <array>

#include "hardware/samples.h"

namespace {

constexpr uint32_t kHeaderSize = 44;
constexpr uint32_t kChunkHeaderSize = 8;  // a name and a size
constexpr uint32_t kFormatSize = 16;
constexpr uint32_t kMaxDataSize = UINT32_MAX - kHeaderSize;

constexpr uint16_t kPcm = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBytesPerSample = sizeof(int16_t);

}  // namespace

WavWriter::WavWriter(const std::string& path) : file_(path) {
  file_.PutBytes(std::array<uint8_t, kHeaderSize>{});
}

void WavWriter::Append(std::span<const int16_t> samples) {
  if (samples.size_bytes() > kMaxDataSize - dataSize_) return;
  file_.Put(std::as_bytes(samples));  // the host is little-endian too
  dataSize_ += samples.size_bytes();
}

bool WavWriter::Finish() {
  file_.Rewind();
  PutHeader();
  return file_.Commit();
}

void WavWriter::PutHeader() {
  file_.PutText("RIFF");
  file_.PutLe32(kHeaderSize - kChunkHeaderSize + dataSize_);
  file_.PutText("WAVE");

  file_.PutText("fmt ");
  file_.PutLe32(kFormatSize);
  file_.PutLe16(kPcm);
  file_.PutLe16(kChannels);
  file_.PutLe32(kSampleRate);
  file_.PutLe32(kSampleRate * kBytesPerSample);
  file_.PutLe16(kBytesPerSample);
  file_.PutLe16(8 * kBytesPerSample);

  file_.PutText("data");
  file_.PutLe32(dataSize_);
}
