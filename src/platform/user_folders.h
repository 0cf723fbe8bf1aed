// Where the user's files are, by the XDG base directory rules. The folders need not exist.
#pragma once

#include <filesystem>

std::filesystem::path UserFolders_Home();

// Orvel's own folder under $XDG_CONFIG_HOME, or under ~/.config.
std::filesystem::path UserFolders_Config();

// $XDG_RUNTIME_DIR, or the configuration folder where a login has none.
std::filesystem::path UserFolders_Runtime();
