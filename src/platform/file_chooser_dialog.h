// The open-file dialog, drawn over the page that opens it.
#pragma once

#include <array>

#include "platform/file_chooser.h"

class FileChooserDialog {
 public:
  // It opens where it was last left; the first time, in the current folder.
  void Open();

  // Call it at each redraw. Gives the files chosen, at the redraw that closes the dialog.
  FileChooser::Paths Draw(const char* title);

  bool IsOpen() const { return open_; }

 private:
  void DrawFolderBar();
  FileChooser::Paths DrawList();
  FileChooser::Paths DrawFooter();
  FileChooser::Paths Accept();

  FileChooser chooser_;
  std::filesystem::path shownFolder_;
  std::array<char, 1024> typed_{};
  bool open_ = false;
  bool focusTyping_ = false;
};
