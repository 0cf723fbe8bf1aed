// Up to eight lines of white text over the top of the picture: the only way to tell the user
// anything while the machine runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/frame.h"

// The first two lines are held for good, and only their texts change.
inline constexpr int kFloppyMessageSlot = 0;
inline constexpr int kProfileMessageSlot = 1;

inline constexpr int kNoExpiry = -1;

class ScreenMessages {
 public:
  static constexpr int kSlotCount = 8;
  static constexpr int kFirstNoticeSlot = kProfileMessageSlot + 1;

  ScreenMessages();

  // Takes the first free slot after the held lines, and returns it. When there is none, the
  // notice replaces the one that would go first: the soonest to expire, else the lowest.
  int Add(std::string_view text, int durationMs, bool blink, int64_t nowMs = NowMs());

  // How many notices Add can take before it replaces one.
  int FreeNoticeSlots(int64_t nowMs = NowMs());

  // These ignore a slot that is not in use; Remove also ignores a held line.
  void SetText(int slot, std::string_view text);
  void Pin(int slot);  // so that DrawPinned draws it too
  void Remove(int slot);
  std::string_view Text(int slot) const;

  // Draws the lines that are still due. A notice whose time is up is gone, drawn or not.
  void DrawAll(FrameView frame, int64_t nowMs = NowMs());

  // The same for the pinned lines alone: those that must be seen even when the rest are not.
  void DrawPinned(FrameView frame, int64_t nowMs = NowMs());

 private:
  struct ScreenMessageSlot {
    bool active = false;
    bool blink = false;
    bool pinned = false;
    int64_t expireMs = kNoExpiry;
    std::string text;
  };

  static int64_t NowMs();
  bool IsActive(int slot) const;
  void RemoveExpired(int64_t nowMs, bool pinnedOnly = false);
  void Draw(FrameView frame, int64_t nowMs, bool pinnedOnly);
  int SlotForNotice() const;
  void DrawLine(int slot, FrameView frame) const;

  std::array<ScreenMessageSlot, kSlotCount> slots_;
};

extern ScreenMessages g_screenMessages;
