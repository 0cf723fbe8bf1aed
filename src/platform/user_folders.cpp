/*
 * Takes each folder from its environment variable when that is usable and otherwise falls back, in
 * the end on the home folder; it creates nothing.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace {

// The XDG rules say to ignore a variable that does not hold an absolute path.
std::optional<std::filesystem::path> FolderNamedBy(const char* variable) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return value;
}

}  // namespace

std::filesystem::path UserFolders_Home() {
  if (const auto home = FolderNamedBy("HOME")) return *home;
  // Without a usable HOME the user database decides, and a user with no entry there gets the root
  // folder.
  const passwd* user = getpwuid(getuid());
  return user != nullptr ? user->pw_dir : "/";
}

std::filesystem::path UserFolders_Config() {
  return FolderNamedBy("XDG_CONFIG_HOME").value_or(UserFolders_Home() / ".config") / "orvel";
}

std::filesystem::path UserFolders_Runtime() {
  const auto folder = FolderNamedBy("XDG_RUNTIME_DIR");
  // access() also fails on a folder that does not exist.
  return folder && access(folder->c_str(), W_OK) == 0 ? *folder : UserFolders_Config();
}
