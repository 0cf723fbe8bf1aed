/*
 * Keeps the messages in a fixed array whose index is also the line on the screen, and paints the
 * active ones into the frame. Add first drops what has expired, then picks a slot and fills it
 * through SetText; both draw calls go through Draw, which expires lines before it paints. Time
 * comes in as a parameter, so one call judges every line by the same moment.
 */
#include "status/screen_messages.h"

#include <algorithm>
#include <chrono>
#include <span>

#include "status/message_font.h"

ScreenMessages g_screenMessages;

namespace {

constexpr size_t kMaxTextLength = 138;
// The bit flips every 128 ms: a blinking line shows while the clock's low byte is 0 to 127 and is
// hidden from 128 to 255.
constexpr int64_t kBlinkOffBit = 0x80;  // of the millisecond clock

constexpr uint16_t kWhite = 0xFFFF;
constexpr int kDotWidth = 2;  // the frame's pixels are twice as high as wide
constexpr int kCharacterWidth = kGlyphSize * kDotWidth;
constexpr int kLeftMargin = 16;

void DrawCharacter(char character, FrameView frame, int x, int y) {
  for (const uint8_t dots : MessageFont_Glyph(character)) {
    const auto row = frame.Row(y++);
    for (int dot = 0; dot < kGlyphSize; ++dot) {
      // The shift binds before the mask. Dots of 0x81 light columns 0 and 7, which fill x to x + 1
      // and x + 14 to x + 15.
      if (dots & 0x80 >> dot) std::fill_n(&row[x + dot * kDotWidth], kDotWidth, kWhite);
    }
  }
}

}  // namespace

ScreenMessages::ScreenMessages() {
  // The held lines start active and keep kNoExpiry, so neither RemoveExpired nor SlotForNotice
  // ever frees or reuses them.
  for (int slot = 0; slot < kFirstNoticeSlot; ++slot) {
    slots_[slot].active = true;
    slots_[slot].text.reserve(kMaxTextLength);
  }
}

int ScreenMessages::Add(std::string_view text, int durationMs, bool blink, int64_t nowMs) {
  // This must come before the choice of a slot, or a notice whose time is up would still count as
  // taken.
  RemoveExpired(nowMs);
  const int slot = SlotForNotice();
  ScreenMessageSlot& message = slots_[slot];
  // A reused slot keeps its old fields, so each one is set anew; a pin left behind would pass to
  // the new notice. SetText comes last because it ignores an inactive slot.
  message.active = true;
  message.blink = blink;
  message.pinned = false;
  message.expireMs = durationMs < 0 ? kNoExpiry : nowMs + durationMs;
  message.text.reserve(kMaxTextLength);  // so that SetText never allocates
  SetText(slot, text);
  return slot;
}

int ScreenMessages::FreeNoticeSlots(int64_t nowMs) {
  RemoveExpired(nowMs);
  const auto notices = std::span(slots_).subspan(kFirstNoticeSlot);
  return static_cast<int>(std::ranges::count(notices, false, &ScreenMessageSlot::active));
}

void ScreenMessages::SetText(int slot, std::string_view text) {
  if (IsActive(slot)) slots_[slot].text = text.substr(0, kMaxTextLength);
}

void ScreenMessages::Pin(int slot) {
  if (IsActive(slot)) slots_[slot].pinned = true;
}

void ScreenMessages::Remove(int slot) {
  if (slot >= kFirstNoticeSlot && IsActive(slot)) slots_[slot].active = false;
}

std::string_view ScreenMessages::Text(int slot) const {
  // The view points into the slot's own string, so it must not be kept across a SetText or an Add
  // that reuses the slot.
  return IsActive(slot) ? slots_[slot].text : std::string_view();
}

void ScreenMessages::DrawAll(FrameView frame, int64_t nowMs) { Draw(frame, nowMs, false); }

void ScreenMessages::DrawPinned(FrameView frame, int64_t nowMs) { Draw(frame, nowMs, true); }

void ScreenMessages::Draw(FrameView frame, int64_t nowMs, bool pinnedOnly) {
  RemoveExpired(nowMs, pinnedOnly);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const ScreenMessageSlot& message = slots_[slot];
    if (!message.active || (pinnedOnly && !message.pinned)) continue;
    if (!message.blink || !(nowMs & kBlinkOffBit)) DrawLine(slot, frame);
  }
}

int64_t ScreenMessages::NowMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

bool ScreenMessages::IsActive(int slot) const {
  return slot >= 0 && slot < kSlotCount && slots_[slot].active;
}

// A line expires only where it could have been drawn.
void ScreenMessages::RemoveExpired(int64_t nowMs, bool pinnedOnly) {
  for (ScreenMessageSlot& message : slots_) {
    if (pinnedOnly && !message.pinned) continue;
    if (message.expireMs != kNoExpiry && nowMs >= message.expireMs) message.active = false;
  }
}

int ScreenMessages::SlotForNotice() const {
  const auto notices = std::span(slots_).subspan(kFirstNoticeSlot);
  const auto unused = std::ranges::find(notices, false, &ScreenMessageSlot::active);
  const auto chosen =
      unused != notices.end()
          ? unused
          : std::ranges::min_element(notices, {}, [](const ScreenMessageSlot& notice) {
              // kNoExpiry is -1 and would sort as the soonest, so it counts as the latest time
              // instead. On a tie min_element returns the first, the lowest slot.
              return notice.expireMs == kNoExpiry ? INT64_MAX : notice.expireMs;
            });
  // The span starts at the first notice, so its index 2 is slot 4.
  return kFirstNoticeSlot + static_cast<int>(chosen - notices.begin());
}

void ScreenMessages::DrawLine(int slot, FrameView frame) const {
  int x = kLeftMargin;
  for (const char character : slots_[slot].text) {
    if (x >= kFrameWidth) break;
    DrawCharacter(character, frame, x, slot * kGlyphSize);
    x += kCharacterWidth;
  }
}
