#include "recorders/wav.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <utility>

#include "common/byte_order.h"
#include "hardware/samples.h"

namespace {

constexpr uint32_t kHeaderSize = 44;
constexpr uint32_t kChunkHeaderSize = 8;  // a name and a size
constexpr uint32_t kFormatSize = 16;
constexpr uint32_t kMaxDataSize = UINT32_MAX - kHeaderSize;

constexpr uint16_t kPcm = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBytesPerSample = sizeof(int16_t);

using Header = std::array<uint8_t, kHeaderSize>;

class HeaderBuilder {
 public:
  void Text(std::string_view text) { at_ = std::ranges::copy(text, at_).out; }
  void Le16(uint16_t value) {
    *at_++ = LowByte(value);
    *at_++ = HighByte(value);
  }
  void Le32(uint32_t value) {
    Le16(value & 0xFFFF);
    Le16(value >> 16);
  }
  const Header& header() const { return header_; }

 private:
  Header header_{};
  Header::iterator at_ = header_.begin();
};

Header MakeHeader(uint32_t dataSize) {
  HeaderBuilder builder;
  builder.Text("RIFF");
  builder.Le32(kHeaderSize - kChunkHeaderSize + dataSize);
  builder.Text("WAVE");

  builder.Text("fmt ");
  builder.Le32(kFormatSize);
  builder.Le16(kPcm);
  builder.Le16(kChannels);
  builder.Le32(kSampleRate);
  builder.Le32(kSampleRate * kBytesPerSample);
  builder.Le16(kBytesPerSample);
  builder.Le16(8 * kBytesPerSample);

  builder.Text("data");
  builder.Le32(dataSize);
  return builder.header();
}

}  // namespace

WavWriter::WavWriter(std::string path)
    : path_(std::move(path)), file_(std::fopen(path_.c_str(), "wbx")) {
  if (file_ == nullptr) {
    Note(errno);
    return;
  }
  // Unbuffered, so that the file holds all that a write reported done, and nothing else.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  constexpr Header kUntilFinished{};
  if (Write(std::as_bytes(std::span(kUntilFinished))) != kHeaderSize) Remove();
}

WavWriter::~WavWriter() {
  if (file_ != nullptr) Remove();
}

void WavWriter::Append(std::span<const int16_t> samples) {
  if (!IsOpen() || samples.size_bytes() > kMaxDataSize - dataSize_) return;
  // The host is little-endian too.
  dataSize_ += Write(std::as_bytes(samples));
}

bool WavWriter::Finish() {
  if (file_ == nullptr) return false;
  dataSize_ -= dataSize_ % kBytesPerSample;
  const bool complete = CutAfterData() && Succeeded(std::fseek(file_.get(), 0, SEEK_SET) == 0) &&
                        PutHeader() && Succeeded(std::fclose(file_.release()) == 0);
  if (!complete) Remove();
  return complete;
}

// Cuts off the half of a sample that a failed write may have left.
bool WavWriter::CutAfterData() {
  std::error_code failed;
  std::filesystem::resize_file(path_, kHeaderSize + dataSize_, failed);
  if (failed) Note(failed.value());
  return !failed;
}

// The first failure is the one to tell: what follows it often only fails because of it.
void WavWriter::Note(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
}

bool WavWriter::Succeeded(bool done) {
  if (!done) Note(errno);
  return done;
}

// A full disk may take part of the bytes before it refuses the rest.
size_t WavWriter::Write(std::span<const std::byte> bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    errno = 0;
    const size_t count =
        std::fwrite(bytes.data() + written, 1, bytes.size() - written, file_.get());
    if (count == 0) {
      Note(errno);
      break;
    }
    written += count;
  }
  return written;
}

// It only overwrites bytes that are already on the disk.
bool WavWriter::PutHeader() {
  const Header header = MakeHeader(dataSize_);
  return Write(std::as_bytes(std::span(header))) == kHeaderSize;
}

void WavWriter::Remove() {
  file_.reset();
  std::remove(path_.c_str());
}
