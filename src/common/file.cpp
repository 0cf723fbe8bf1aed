#include "common/file.h"

#include <algorithm>

File File_OpenForReading(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  return File(std::fopen(path.c_str(), "rb"));
}

bool File_ReadAt(const File& file, int64_t offset, std::span<uint8_t> buffer) {
  return buffer.empty() || (std::fseek(file.get(), offset, SEEK_SET) == 0 &&
                            std::fread(buffer.data(), buffer.size(), 1, file.get()) == 1);
}

std::optional<std::vector<uint8_t>> File_Read(const std::filesystem::path& path, size_t limit) {
  const File file = File_OpenForReading(path);
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (!file || error) return std::nullopt;

  std::vector<uint8_t> bytes(std::min<uintmax_t>(size, limit));
  if (!File_ReadAt(file, 0, bytes)) return std::nullopt;
  return bytes;
}
