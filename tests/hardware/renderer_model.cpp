/*
 * Draws a frame slot by slot, each slot being one beam cycle and two pixels, as a reference for
 * the real renderer. Draw picks border or display for each of the 300 rows, and everything that is
 * drawn ends in Slot, which moves the beam on. The beam's position decides when the next event is
 * applied, so events must be taken in list order and no slot may be skipped: a row is 400 slots,
 * from cycle 56 to 456.
 */
#include "hardware/renderer_model.h"

#include <utility>

#include "hardware/memory_block.h"
#include "hardware/raster_queue.h"

namespace {

constexpr int kRightEdge = 456;

// The lowest bit of an STE gun is bit 3 of its nibble, so 0x0888 gives 1 for each gun and 0x0777
// gives 14.
uint16_t HostColour(uint16_t c) {
  const int red = (c >> 7 & 0xE) | (c >> 11 & 1);
  const int green = (c >> 3 & 0xE) | (c >> 7 & 1);
  const int blue = (c << 1 & 0xE) | (c >> 3 & 1);
  return red << 12 | green << 7 | blue << 1;
}

}  // namespace

std::vector<uint16_t> RendererModel::Draw(Frame frame) {
  frame_ = std::move(frame);
  nextEvent_ = 0;
  memory_ = frame_.snapshot;
  source_ = 0;

  const int topLines = frame_.topOpen ? 21 : 50;
  const int bottomLines = frame_.bottomOpen ? 7 : 50;
  for (int y = 0; y < 300; ++y) {
    beam_ = (13 + y) * 512 + 56;
    if (y < topLines || y >= 300 - bottomLines) {
      Border(400);
    } else {
      DisplayLine();
    }
  }
  while (nextEvent_ < frame_.events.size()) ApplyEvent();
  return std::exchange(pixels_, {});
}

void RendererModel::DisplayLine() {
  blocks_ = 20;
  borderSlots_ = 40;
  extraBytes_ = 0;
  while (EventBefore(beam_)) ApplyEvent();

  if (borderSlots_ != 0) {
    Border(40);
  } else {
    LowPixels(source_ - 8, 8, 8);
  }
  // Set again so that only an event during the blocks can open the right border. Closed, a row is
  // 40 + 20 * 16 + 40 slots; with the left border open it is 8 + 22 * 16 + 40.
  borderSlots_ = 40;
  for (; blocks_ != 0; --blocks_, source_ += 8) {
    // A block that would reach the right edge is not drawn, but its eight bytes are still passed
    // over.
    if (beam_ % 512 + 16 < kRightEdge) Block();
  }
  if (borderSlots_ != 0) {
    Border(kRightEdge - beam_ % 512);
  } else {
    LowPixels(source_, 0, 8);
  }
  source_ += extraBytes_;
}

void RendererModel::Border(int slots) {
  for (; slots > 0; --slots) {
    while (EventBefore(beam_ + 1)) ApplyEvent();
    Slot(palette_[0], palette_[0]);
  }
}

void RendererModel::Block() {
  const bool medium = resolution_ & 1;
  for (int group = 0; group < 4; ++group) {
    // At most one event for each four slots, unlike the border, so a flood of events falls behind
    // the beam.
    if (EventBefore(beam_ + 4)) ApplyEvent();
    if (medium) {
      MediumPixels(source_ + group / 2 * 4, group % 2 * 8, 8);
    } else {
      LowPixels(source_, group * 4, 4);
    }
  }
}

void RendererModel::LowPixels(int source, int first, int count) {
  for (int pixel = first; pixel < first + count; ++pixel) {
    const uint16_t colour = palette_[ColourNumber(source, 4, pixel)];
    Slot(colour, colour);
  }
}

void RendererModel::MediumPixels(int source, int first, int count) {
  for (int pixel = first; pixel < first + count; pixel += 2) {
    Slot(palette_[ColourNumber(source, 2, pixel)], palette_[ColourNumber(source, 2, pixel + 1)]);
  }
}

int RendererModel::ColourNumber(int source, int planes, int pixel) const {
  int number = 0;
  for (int plane = 0; plane < planes; ++plane) {
    // Memory is word-swapped, so the first eight pixels are in the byte at the higher address.
    // Outside the memory pixels read as 0; a negative address becomes a huge index and fails the
    // same check.
    const size_t at = source + 2 * plane + (pixel < 8 ? 1 : 0);
    if (at < memory_.size()) number |= (memory_[at] >> (7 - pixel % 8) & 1) << plane;
  }
  return number;
}

void RendererModel::Slot(uint16_t left, uint16_t right) {
  pixels_.push_back(left);
  pixels_.push_back(right);
  ++beam_;
}

bool RendererModel::EventBefore(int32_t time) const {
  return nextEvent_ < frame_.events.size() && frame_.events[nextEvent_].time < time;
}

void RendererModel::ApplyEvent() {
  const TimedEvent& event = frame_.events[nextEvent_++];
  const uint16_t data = DataOf(event);
  const uint16_t offset = event.value - frame_.videoCounter;
  switch (KindOf(event)) {
    case RasterEvent::ScreenByte: frame_.snapshot[offset ^ 1] = data; break;
    case RasterEvent::ScreenWord:
      frame_.snapshot[offset] = LowByte(data);
      if (offset != 0xFFFF) frame_.snapshot[offset + 1] = HighByte(data);
      break;
    case RasterEvent::Palette: palette_[event.value] = HostColour(data); break;
    case RasterEvent::Resolution: resolution_ = data; break;
    case RasterEvent::VideoPointer:
      // From here on the picture comes from RAM itself, and later screen events, which change only
      // the snapshot, no longer show in this frame.
      memory_ = {g_ramBase, kMaxRamSize};
      source_ = event.value;
      break;
    case RasterEvent::LeftBorderOpen:
      blocks_ += 2;
      source_ += 8;
      extraBytes_ += 2;
      borderSlots_ = 0;
      break;
    case RasterEvent::RightBorderOpen:
      extraBytes_ += 28;
      blocks_ += 2;
      borderSlots_ = 0;
      break;
    case RasterEvent::LineMinus106: extraBytes_ -= 106; break;
    case RasterEvent::LineMinus2: extraBytes_ -= 2; break;
  }
}
