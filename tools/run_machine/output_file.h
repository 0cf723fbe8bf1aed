// The files that run_machine leaves behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/file.h"
#include "common/frame.h"

// With an empty path, it writes nothing. Any failure throws std::runtime_error.
class OutputFile {
 public:
  explicit OutputFile(std::string path);

  void WritePicture(FrameView frame);                   // binary PPM
  void WriteRam();                                      // in 68000 byte order
  void WriteSamples(std::span<const int16_t> samples);  // little-endian
  void Close();

 private:
  void Write(std::span<const std::byte> bytes);
  void Check(bool succeeded) const;

  std::string path_;
  File file_;
};
