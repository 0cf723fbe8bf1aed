#include "hardware/blitter.h"

#include <algorithm>

#include "common/byte_order.h"
#include "cpu/regions.h"
#include "hardware/memory_block.h"
#include "hardware/timing.h"

namespace {

// The source and the destination each have an X increment, a Y increment and an address.
constexpr uint8_t kSource = 0x20;
constexpr uint8_t kDestination = 0x2E;
constexpr uint8_t kXCount = 0x36;
constexpr uint8_t kYCount = 0x38;
constexpr uint8_t kOperation = 0x3B;
constexpr uint8_t kControl = 0x3C;
constexpr uint8_t kRegistersEnd = 0x40;

constexpr uint8_t kBusy = 0x80;

// The real chip writes at most a word in each bus access of 4 cycles. Sixteen times that cuts
// short no real program, and keeps any guest from freezing the host.
constexpr uint32_t kCyclesPerBusAccess = 4;
constexpr uint32_t kMaxWordsPerFrame = 16 * kCyclesPerFrame / kCyclesPerBusAccess;

std::array<uint8_t, 256> g_blitterRegs = [] {
  std::array<uint8_t, 256> image{};
  std::fill(image.begin() + kRegistersEnd, image.end(), 0xFF);
  return image;
}();
bool g_hidden = true;
uint32_t g_wordsLeft = kMaxWordsPerFrame;

// Walks one of the two rectangles. Outside RAM it reads ones and writes nothing.
class Cursor {
 public:
  explicit Cursor(uint8_t registers)
      : xIncrement_(ReadBe16(g_blitterRegs, registers) & ~1),
        yIncrement_(ReadBe16(g_blitterRegs, registers + 2) & ~1),
        address_(ReadBe32(g_blitterRegs, registers + 4) & kAddressMask & ~1) {}

  uint16_t Read() const { return InRam() ? LoadSwapped<uint16_t>(g_ramBase, address_) : 0xFFFF; }

  void Write(uint16_t word) const {
    if (InRam()) StoreSwapped(g_ramBase, address_, word);
  }

  void Advance(bool endOfRow) {
    address_ = (address_ + (endOfRow ? yIncrement_ : xIncrement_)) & kAddressMask;
  }

 private:
  bool InRam() const { return address_ < kMaxRamSize; }

  int16_t xIncrement_;
  int16_t yIncrement_;
  uint32_t address_;
};

// The operation's four bits are its truth table.
constexpr uint16_t Combine(uint8_t operation, uint16_t source, uint16_t destination) {
  return (operation & 1 ? source & destination : 0) | (operation & 2 ? source & ~destination : 0) |
         (operation & 4 ? ~source & destination : 0) | (operation & 8 ? ~source & ~destination : 0);
}

uint32_t Count(uint8_t offset) {
  const uint16_t count = ReadBe16(g_blitterRegs, offset);
  return count == 0 ? 0x10000 : count;
}

void Blitter_Run() {
  Cursor source(kSource);
  Cursor destination(kDestination);
  const uint8_t operation = g_blitterRegs[kOperation];

  for (uint32_t rows = Count(kYCount); rows > 0 && g_wordsLeft > 0; --rows) {
    uint32_t words = std::min(Count(kXCount), g_wordsLeft);
    g_wordsLeft -= words;
    for (; words > 0; --words) {
      destination.Write(Combine(operation, source.Read(), destination.Read()));
      source.Advance(words == 1);
      destination.Advance(words == 1);
    }
  }
  g_blitterRegs[kControl] &= ~kBusy;
}

uint16_t Blitter_ReadByte(uint8_t offset, int32_t /*cycle*/) { return g_blitterRegs[offset]; }

uint16_t Blitter_ReadWord(uint8_t offset, int32_t /*cycle*/) {
  return ReadBe16(g_blitterRegs, offset);
}

void Blitter_WriteReg(uint8_t offset, uint16_t data, int32_t /*cycle*/) {
  g_hidden = false;
  g_blitterRegs[offset] = data;
  if (g_blitterRegs[kControl] & kBusy) Blitter_Run();
}

void Blitter_WriteWord(uint8_t offset, uint16_t data, int32_t cycle) {
  g_blitterRegs[offset + 1] = LowByte(data);
  Blitter_WriteReg(offset, HighByte(data), cycle);
}

}  // namespace

constexpr IoRegisterTable kBlitterRegisters = [] {
  IoRegisterTable table;
  table.readByte.fill(Blitter_ReadByte);
  table.readWord.fill(Blitter_ReadWord);
  table.writeByte.fill(Blitter_WriteReg);
  table.writeWord.fill(Blitter_WriteWord);
  return table;
}();

bool Blitter_IsHidden() { return g_hidden; }

void Blitter_Hide() { g_hidden = true; }

void Blitter_BeginFrame() { g_wordsLeft = kMaxWordsPerFrame; }
