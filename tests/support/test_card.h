// Reads the panel of the default ROM's test card off a picture. firmware/card.s has the layout.
#pragma once

#include <functional>
#include <string>

// Tells if one of the ST's 320x200 pixels is amber, as the readings are.
using AmberTest = std::function<bool(int x, int y)>;

// Without trailing blanks. A character that cannot be made out reads as a question mark.
struct CardReadings {
  std::string frame;    // "0000123"
  std::string lastKey;  // "$1E"
  std::string pointer;  // "160,100"
  std::string buttons;  // "L -"
  std::string disk;
};

CardReadings ReadTestCard(const AmberTest& isAmber);
