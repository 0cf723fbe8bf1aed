// Reads the panel of the default ROM's test card off a picture of the window.
#pragma once

#include "support/test_card.h"
#include "window/picture.h"

struct TestCard : CardReadings {
  explicit TestCard(const Picture& window);
};
