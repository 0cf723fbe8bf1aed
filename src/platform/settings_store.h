// A store of named numbers and strings, grouped in subkeys and kept in an INI file. Names compare
// without regard to case. What is missing or damaged reads as the caller's default. The file is
// read whole, NUL bytes and all, and what the store did not understand is written back as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class RegKey {
 public:
  // Far more than the settings of the longest ROM list, and little enough to read at once.
  static constexpr size_t kMaxFileSize = 64 << 20;

  // Reads the file; one that is not there, or that cannot be read, gives an empty store.
  explicit RegKey(std::filesystem::path file);
  ~RegKey();

  // Why the file is there and was not read, in the system's words ("Permission denied"), or "Too
  // large" past kMaxFileSize; empty when it was read or is not there.
  const std::string& WhyUnread() const { return whyUnread_; }

  // Every subkey and value name that the file has, in its order.
  std::vector<std::pair<std::string, std::string>> Names() const;
  // A name as the user should read it, with each NUL byte as "\0".
  static std::string Shown(std::string_view text);

  // Chooses the subkey whose values the calls below mean. Setting a value creates it.
  void OpenSubkey(const std::string& name) { subkey_ = name; }
  // Deletes its values. It keeps its place in the file, so that saving it again moves nothing.
  void EmptySubkey(const std::string& name);
  bool HasSubkey(const std::string& name) const;

  // Whether the subkey has the value, be it damaged or not.
  bool Has(const std::string& name) const;
  // The value as the file has it, for telling the user about one that was not taken; a NUL byte
  // reads "\0".
  std::string Raw(const std::string& name) const;

  // Nothing when the value is missing or not a number.
  std::optional<uint32_t> FindDword(const std::string& name) const;
  uint32_t GetDword(const std::string& name, uint32_t fallback) const {
    return FindDword(name).value_or(fallback);
  }
  void SetDword(const std::string& name, uint32_t value);

  // Nothing when the value is missing, longer than `maxLength`, or holds a NUL byte.
  std::optional<std::string> GetString(const std::string& name, size_t maxLength) const;
  void SetString(const std::string& name, const std::string& text);

  // Replaces the file in one step, so that a crash or a full disk leaves the old one whole. Gives
  // why the file could not be written, or nothing when it was.
  std::string Commit() const;

 private:
  struct Ini;

  std::filesystem::path file_;
  std::unique_ptr<Ini> ini_;
  std::string subkey_;
  std::string whyUnread_;
};
