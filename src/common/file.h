// Files that close themselves, and the whole-file read that most callers want.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading; null for anything else, since a pipe or a device could block
// for ever.
File File_OpenForReading(const std::filesystem::path& path);

// The first `limit` bytes of a regular file, or all of a shorter one; nothing if it is unreadable.
std::optional<std::vector<uint8_t>> File_Read(const std::filesystem::path& path, size_t limit);
