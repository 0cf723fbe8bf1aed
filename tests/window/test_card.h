// Reads the panel of the default ROM's test card off a picture of the window.
#pragma once

#include <string>

#include "window/picture.h"

// A character that cannot be made out reads as a question mark.
struct TestCard {
  explicit TestCard(const Picture& window);

  std::string frame;    // "0000114"
  std::string lastKey;  // "$1E"
  std::string pointer;  // "160,100"
  std::string buttons;  // "L -"
  std::string disk;     // without trailing blanks
};
