// Writes a WAV file of the mix, 16-bit mono, as the samples arrive. A write that fails ends the
// file there: it keeps the samples that reached the disk, under a header that counts them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/file.h"

class WavWriter {
 public:
  // Fails if the name is taken or the header cannot be written; no file is left then.
  explicit WavWriter(std::string path);
  ~WavWriter();  // an unfinished file is removed
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // False once the file could not be created, once a write failed, and after Finish.
  bool IsOpen() const { return file_ != nullptr && error_ == 0; }

  // The errno value of the first call that failed, or 0.
  int error() const { return error_; }

  // The whole samples in the file.
  int64_t sampleCount() const { return dataSize_ / sizeof(int16_t); }

  // The format ends at 4 GB, after thirteen hours; samples beyond that are left out.
  void Append(std::span<const int16_t> samples);

  // Fills in the header and closes the file; true if it is a whole WAV file, else error() says why.
  // After a failed write it holds the samples written before, less half of one.
  bool Finish();

 private:
  size_t Write(std::span<const std::byte> bytes);
  bool PutHeader();
  bool CutAfterData();
  void Note(int error);
  bool Succeeded(bool done);  // and notes errno if not
  void Remove();

  std::string path_;
  File file_;
  int error_ = 0;
  uint32_t dataSize_ = 0;
};
