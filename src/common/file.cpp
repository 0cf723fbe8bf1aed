/*
 * Opens, reads and diagnoses files through the self-closing File handle. The filesystem queries
 * take an error_code, so a missing path ends as a null handle, an empty optional or a message
 * instead of an exception.
 */
#include "common/file.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

File File_OpenForReading(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  return File(std::fopen(path.c_str(), "rb"));
}

bool File_ReadAt(const File& file, int64_t offset, std::span<uint8_t> buffer) {
  // An empty buffer must succeed here, since fread of a zero-sized item returns 0 and would look
  // like a failure. Otherwise the buffer is one item, so a short read counts as none.
  return buffer.empty() || (std::fseek(file.get(), offset, SEEK_SET) == 0 &&
                            std::fread(buffer.data(), buffer.size(), 1, file.get()) == 1);
}

std::optional<std::vector<uint8_t>> File_Read(const std::filesystem::path& path, size_t limit) {
  const File file = File_OpenForReading(path);
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (!file || error) return std::nullopt;

  // The minimum is taken in uintmax_t, before any narrowing to size_t. An empty file yields an
  // empty vector, not nullopt.
  std::vector<uint8_t> bytes(std::min<uintmax_t>(size, limit));
  if (!File_ReadAt(file, 0, bytes)) return std::nullopt;
  return bytes;
}

std::string File_WhyUnreadable(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error) return error.message();
  if (std::filesystem::is_directory(status)) {
    return std::make_error_code(std::errc::is_a_directory).message();
  }
  if (!std::filesystem::is_regular_file(status)) return "Not a regular file";
  errno = 0;
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::generic_category().message(errno);
  // Some failures show only on reading. An empty file also reads no byte, but leaves ferror unset
  // and so counts as readable.
  uint8_t byte = 0;
  if (std::fread(&byte, 1, 1, file.get()) != 1 && std::ferror(file.get())) {
    return std::generic_category().message(errno);
  }
  return "";
}

std::string File_WriteFailure(int error) {
  if (error == ENOSPC || error == EDQUOT) return "The disk is full";
  return std::generic_category().message(error);
}
