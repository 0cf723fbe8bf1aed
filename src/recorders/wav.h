// Writes a WAV file of the mix, 16-bit mono, as the samples arrive.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "recorders/new_file.h"

class WavWriter {
 public:
  explicit WavWriter(const std::string& path);

  // False once the file could not be created or written.
  bool IsOpen() const { return file_.IsOpen(); }

  // The format ends at 4 GB, after thirteen hours; samples beyond that are left out.
  void Append(std::span<const int16_t> samples);

  // Fills in the header and closes the file; true if it is complete.
  bool Finish();

 private:
  void PutHeader();

  NewFile file_;
  uint32_t dataSize_ = 0;
};
