// A store of named numbers and strings, grouped in subkeys and kept in an INI file. Names compare
// without regard to case. What is missing or damaged reads as the caller's default.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class RegKey {
 public:
  // Reads the file; one that cannot be read gives an empty store.
  explicit RegKey(std::filesystem::path file);
  ~RegKey();

  // Chooses the subkey whose values the calls below mean. Setting a value creates it.
  void OpenSubkey(const std::string& name) { subkey_ = name; }
  void DeleteSubkey(const std::string& name);

  uint32_t GetDword(const std::string& name, uint32_t fallback) const;
  void SetDword(const std::string& name, uint32_t value);

  // Nothing when the value is missing or longer than `maxLength`.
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
};
