#include "hardware/screen_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "common/byte_order.h"
#include "hardware/memory_block.h"
#include "hardware/pixel_writer.h"
#include "hardware/raster_queue.h"
#include "hardware/shifter.h"
#include "hardware/timing.h"

namespace {

// The beam crosses a slot, two of the frame's pixels, in each cycle. Between the side borders it
// draws blocks of screen memory, and takes one change at most before each of a block's groups.
constexpr int kSlotPixels = 2;
constexpr int kLineSlots = kFrameWidth / kSlotPixels;
constexpr int kBorderSlots = 40;
constexpr int kOpenBorderSlots = 8;
constexpr int kGroupSlots = 4;
constexpr int kGroupPixels = kGroupSlots * kSlotPixels;
constexpr int kBlockGroups = 4;
constexpr int kBlockSlots = kBlockGroups * kGroupSlots;
constexpr int kBlockBytes = 8;
constexpr int kStripGroups = kStripPixels / kGroupPixels;
constexpr int kLineBlocks = 20;
constexpr int kMaxLineBytes = 24 * kBlockBytes;

constexpr int32_t kFirstSlotTime = BeamTime(13, 56);

// The rows at which the display starts and ends.
constexpr int kDisplayTop = 50;
constexpr int kDisplayBottom = 250;
constexpr int kOpenDisplayTop = 21;
constexpr int kOpenDisplayBottom = 293;

// A word may be written at the last byte when the video address is odd.
alignas(64) std::array<uint8_t, kVideoSnapshotSize + 1> g_videoSnapshot;

HostPalette g_renderPalette{};
uint8_t g_renderResolution = 0;
size_t g_eventsApplied = 0;

// The STE added a fourth bit to each component: the lowest in weight, but the highest in place.
constexpr uint16_t ToR5G6B5(uint16_t colour) {
  const int levels = (colour & 0x777) << 1 | (colour & 0x888) >> 3;
  return (levels & 0xF00) << 4 | (levels & 0x0F0) << 3 | (levels & 0x00F) << 1;
}

// High resolution needs another monitor, and is drawn as low.
bool IsMediumResolution() { return g_renderResolution & 1; }

// The changes that outlast the frame.
void ApplyRegisterWrite(const TimedEvent& event) {
  if (KindOf(event) == RasterEvent::Palette) g_renderPalette[event.value] = ToR5G6B5(DataOf(event));
  if (KindOf(event) == RasterEvent::Resolution) g_renderResolution = DataOf(event);
}

// Tricks can lead the Shifter off either end of its memory, where it finds zeros.
[[gnu::noinline]] const uint8_t* FetchClipped(std::span<const uint8_t> memory, int32_t source,
                                              int count) {
  static std::array<uint8_t, kMaxLineBytes> bytes;
  for (int i = 0; i < count; ++i) {
    const size_t at = source + i;
    bytes[i] = at < memory.size() ? memory[at] : 0;
  }
  return bytes.data();
}

const PixelWriter& FastestPixelWriter() {
  const PixelWriter* avx2 = PixelWriter_Avx2();
  return avx2 != nullptr ? *avx2 : kPortablePixelWriter;
}

// The painting lags behind the beam, and catches up only before an event that would change what is
// still to be painted. Most events change nothing of it, so most lines are painted in one go.
class ScreenRenderer {
 public:
  // Gives the number of events that the beam reached.
  size_t Draw(FrameView frame);

 private:
  void DrawDisplayLine();
  void DrawPlainLine();
  void DrawEventfulLine();
  void DrawBorder(int slot, int endSlot);
  int DrawBlocks(int firstSlot);

  void PaintBlocksUpTo(unsigned endGroup);
  void PaintPartOfStrip(StripConverter convert, int32_t source, int firstGroup, int groups,
                        uint16_t* pixels);
  const uint8_t* Fetch(int32_t source, int count) const;
  StripConverter Converter(bool medium) const {
    return medium ? writer_.convertMedium : writer_.convertLow;
  }

  void Apply(const TimedEvent& event);
  void ApplyShifterWrite(const TimedEvent& event);
  bool MayChangeUnpaintedBlocks(const TimedEvent& event) const;
  uint16_t SnapshotOffset(const TimedEvent& write) const { return write.value - snapshotAddress_; }

  const PixelWriter writer_ = FastestPixelWriter();
  const uint32_t snapshotAddress_ = g_videoCounter;
  const TimedEvent* event_ = g_rasterEvents.Terminated();  // the next one to apply

  std::span<const uint8_t> memory_{g_videoSnapshot.data(), kVideoSnapshotSize};
  int32_t source_ = 0;  // the block to paint next, as an offset that may lie outside memory_

  // The current line.
  uint16_t* row_ = nullptr;
  int32_t rowTime_ = kFirstSlotTime;
  int lineBlocks_ = 0;
  int lineExtraBytes_ = 0;   // fetched or skipped, but not shown
  bool borderOpen_ = false;  // the side border that comes next

  // Its blocks.
  uint16_t* blockPixels_ = nullptr;
  unsigned paintedGroups_ = 0;
  bool blockIsMedium_ = false;  // a block keeps the resolution that it began with
};

size_t ScreenRenderer::Draw(FrameView frame) {
  const TimedEvent* firstEvent = event_;
  const int top = g_topBorderOpen ? kOpenDisplayTop : kDisplayTop;
  const int bottom = g_bottomBorderOpen ? kOpenDisplayBottom : kDisplayBottom;
  for (int y = 0; y < kFrameHeight; ++y, rowTime_ += kCyclesPerLine) {
    row_ = frame.Row(y).data();
    if (y >= top && y < bottom) {
      DrawDisplayLine();
    } else {
      DrawBorder(0, kLineSlots);
    }
  }
  return event_ - firstEvent;
}

void ScreenRenderer::DrawDisplayLine() {
  lineBlocks_ = kLineBlocks;
  lineExtraBytes_ = 0;
  borderOpen_ = false;
  while (event_->time < rowTime_) Apply(*event_++);

  if (borderOpen_ || event_->time < rowTime_ + kLineSlots) {
    DrawEventfulLine();
  } else {
    DrawPlainLine();
  }
  source_ += lineExtraBytes_;
}

void ScreenRenderer::DrawPlainLine() {
  constexpr int kBorderPixels = kBorderSlots * kSlotPixels;
  constexpr int kLineBytes = kLineBlocks * kBlockBytes;
  const StripConverter convert = Converter(IsMediumResolution());
  writer_.fill(row_, kBorderPixels, g_renderPalette[0]);
  convert(Fetch(source_, kLineBytes), kLineBytes / kStripBytes, g_renderPalette,
          row_ + kBorderPixels);
  writer_.fill(row_ + kFrameWidth - kBorderPixels, kBorderPixels, g_renderPalette[0]);
  source_ += kLineBytes;
}

// An open border is two more blocks and half of a third, which is always in low resolution.
void ScreenRenderer::DrawEventfulLine() {
  constexpr int kHalfBlock = kBlockGroups / 2;
  const int leftSlots = borderOpen_ ? kOpenBorderSlots : kBorderSlots;
  if (borderOpen_) {
    PaintPartOfStrip(writer_.convertLow, source_ - kBlockBytes, kHalfBlock, kHalfBlock, row_);
  } else {
    DrawBorder(0, kBorderSlots);
  }

  borderOpen_ = false;
  const int rightSlot = DrawBlocks(leftSlots);
  if (borderOpen_) {
    PaintPartOfStrip(writer_.convertLow, source_, 0, kHalfBlock, row_ + rightSlot * kSlotPixels);
  } else {
    DrawBorder(rightSlot, kLineSlots);
  }
}

void ScreenRenderer::DrawBorder(int slot, int endSlot) {
  const auto paintUpTo = [&](int end) {
    writer_.fill(row_ + slot * kSlotPixels, (end - slot) * kSlotPixels, g_renderPalette[0]);
    slot = end;
  };
  for (int beam = slot; event_->time < rowTime_ + endSlot; Apply(*event_++)) {
    beam = std::max(beam, event_->time - rowTime_);
    if (KindOf(*event_) == RasterEvent::Palette && event_->value == 0) paintUpTo(beam);
  }
  paintUpTo(endSlot);
}

// Gives the slot after the last block. Blocks that the row has no room for are fetched unseen.
int ScreenRenderer::DrawBlocks(int firstSlot) {
  const int32_t firstTime = rowTime_ + firstSlot;
  const int roomForBlocks = (kLineSlots - kOpenBorderSlots - firstSlot) / kBlockSlots;
  const auto shownBlocks = [&] { return std::min(lineBlocks_, roomForBlocks); };
  blockPixels_ = row_ + firstSlot * kSlotPixels;
  paintedGroups_ = 0;
  blockIsMedium_ = IsMediumResolution();

  for (int beam = 0;; beam += kGroupSlots) {
    beam = std::max(beam, event_->time - firstTime);
    if (beam >= shownBlocks() * kBlockSlots) break;
    if (MayChangeUnpaintedBlocks(*event_)) PaintBlocksUpTo(beam / kGroupSlots);
    Apply(*event_++);
  }
  PaintBlocksUpTo(shownBlocks() * kBlockGroups);
  source_ += (lineBlocks_ - shownBlocks()) * kBlockBytes;
  return firstSlot + shownBlocks() * kBlockSlots;
}

// A line is a whole number of strips, so it does no harm to paint on to the end of one: whatever
// lies past `endGroup` is painted again.
void ScreenRenderer::PaintBlocksUpTo(unsigned endGroup) {
  while (paintedGroups_ < endGroup) {
    const unsigned block = paintedGroups_ / kBlockGroups;
    const unsigned skipped = paintedGroups_ % kStripGroups;
    const StripConverter convert = Converter(blockIsMedium_);
    uint16_t* pixels = blockPixels_ + paintedGroups_ * kGroupPixels;

    unsigned end = endGroup;
    if (blockIsMedium_ != IsMediumResolution()) end = std::min(end, (block + 1) * kBlockGroups);
    if (skipped == 0) {
      const int strips = (end - paintedGroups_ + kStripGroups - 1) / kStripGroups;
      convert(Fetch(source_, strips * kStripBytes), strips, g_renderPalette, pixels);
    } else {
      end = std::min(end, paintedGroups_ - skipped + kStripGroups);
      PaintPartOfStrip(convert, source_ - skipped / kBlockGroups * kBlockBytes, skipped,
                       end - paintedGroups_, pixels);
    }

    const int blocksFinished = end / kBlockGroups - block;
    if (blocksFinished > 0) blockIsMedium_ = IsMediumResolution();
    source_ += blocksFinished * kBlockBytes;
    paintedGroups_ = end;
  }
}

void ScreenRenderer::PaintPartOfStrip(StripConverter convert, int32_t source, int firstGroup,
                                      int groups, uint16_t* pixels) {
  std::array<uint16_t, kStripPixels> strip;
  convert(Fetch(source, kStripBytes), 1, g_renderPalette, strip.data());
  std::copy_n(&strip[firstGroup * kGroupPixels], groups * kGroupPixels, pixels);
}

const uint8_t* ScreenRenderer::Fetch(int32_t source, int count) const {
  const int32_t size = memory_.size();
  const bool inside = source >= 0 && source + count <= size;
  return inside ? &memory_[source] : FetchClipped(memory_, source, count);
}

void ScreenRenderer::Apply(const TimedEvent& event) {
  if (KindOf(event) == RasterEvent::ScreenWord) [[likely]] {
    StoreSwapped<uint16_t>(g_videoSnapshot.data(), SnapshotOffset(event), DataOf(event));
  } else if (KindOf(event) == RasterEvent::ScreenByte) {
    StoreSwapped<uint8_t>(g_videoSnapshot.data(), SnapshotOffset(event), DataOf(event));
  } else {
    ApplyShifterWrite(event);
  }
}

void ScreenRenderer::ApplyShifterWrite(const TimedEvent& event) {
  switch (KindOf(event)) {
    case RasterEvent::VideoPointer:  // that memory has no snapshot, so it shows as it is now
      memory_ = {g_ramBase, kMaxRamSize};
      source_ = event.value;
      break;
    case RasterEvent::LeftBorderOpen:  // 26 bytes more in all
      source_ += kBlockBytes;
      lineBlocks_ += 2;
      lineExtraBytes_ += 2;
      borderOpen_ = true;
      break;
    case RasterEvent::RightBorderOpen:  // 44 bytes more in all
      lineBlocks_ += 2;
      lineExtraBytes_ += 28;
      borderOpen_ = true;
      break;
    case RasterEvent::LineMinus106: lineExtraBytes_ -= 106; break;
    case RasterEvent::LineMinus2: lineExtraBytes_ -= 2; break;
    default: ApplyRegisterWrite(event);
  }
}

bool ScreenRenderer::MayChangeUnpaintedBlocks(const TimedEvent& event) const {
  const RasterEvent kind = KindOf(event);
  if (kind != RasterEvent::ScreenWord && kind != RasterEvent::ScreenByte) return true;
  const int32_t distance = SnapshotOffset(event) - source_;  // the write may spill into a neighbour
  return distance >= -1 && distance <= kMaxLineBytes;
}

}  // namespace

// Flattened: calls between the renderer's small steps would cost as much as the steps.
[[gnu::flatten]] void Video_RenderFrame(FrameView frame) {
  g_eventsApplied = ScreenRenderer().Draw(frame);
}

void Video_ApplyRemainingEvents() {
  for (const TimedEvent& event : g_rasterEvents.Events().subspan(g_eventsApplied)) {
    ApplyRegisterWrite(event);
  }
  g_eventsApplied = 0;
}

// The ROM area follows the RAM in the memory block, so this stays inside the block.
void Video_TakeSnapshot(uint32_t address) {
  constexpr uint32_t kPiece = 256;  // small enough to become straight vector moves
  const uint8_t* screen = g_ramBase + address;
  for (uint32_t at = 0; at < kVideoSnapshotSize; at += kPiece) {
    std::memcpy(&g_videoSnapshot[at], screen + at, kPiece);
  }
}

void Video_ResetRenderer() { g_renderResolution = 0; }
