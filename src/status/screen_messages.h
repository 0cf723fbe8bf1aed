// Up to eight lines of white text over the top of the picture: the only way to tell the user
// anything while the machine runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/frame.h"

// Start-up takes the first two slots for good.
inline constexpr int kFloppyMessageSlot = 0;
inline constexpr int kProfileMessageSlot = 1;

inline constexpr int kNoExpiry = -1;

class ScreenMessages {
 public:
  static constexpr int kSlotCount = 8;

  // Takes the first free slot, or slot 0 when there is none, and returns it.
  int Add(std::string_view text, int durationMs, bool blink, int64_t nowMs = NowMs());

  // These ignore a slot that is not in use.
  void SetText(int slot, std::string_view text);
  void Remove(int slot);
  std::string_view Text(int slot) const;

  // Draws the lines, then frees those whose time is up: a line is always seen before it expires.
  void DrawAll(FrameView frame, int64_t nowMs = NowMs());

 private:
  struct ScreenMessageSlot {
    bool active = false;
    bool blink = false;
    int64_t expireMs = kNoExpiry;
    std::string text;
  };

  static int64_t NowMs();
  bool IsActive(int slot) const;
  void DrawLine(int slot, FrameView frame) const;

  std::array<ScreenMessageSlot, kSlotCount> slots_;
};

extern ScreenMessages g_screenMessages;
