// Files that close themselves, and the whole-file read that most callers want.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading; null for anything else, since a pipe or a device could block
// for ever.
File File_OpenForReading(const std::filesystem::path& path);

// Fills `buffer` from `offset` on; false unless all of it could be read.
bool File_ReadAt(const File& file, int64_t offset, std::span<uint8_t> buffer);

// The first `limit` bytes of a regular file, or all of a shorter one; nothing if it is unreadable.
std::optional<std::vector<uint8_t>> File_Read(const std::filesystem::path& path, size_t limit);

// Why the file cannot be read, in the system's words ("Permission denied"); empty when it can be.
std::string File_WhyUnreadable(const std::filesystem::path& path);

// Why a write failed, given its errno value: the system's words, but for a full disk, which is said
// plainly as "The disk is full".
std::string File_WriteFailure(int error);
