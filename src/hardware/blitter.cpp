#include "hardware/blitter.h"

#include <algorithm>
#include <array>
#include <climits>

#include "common/byte_order.h"
#include "cpu/regions.h"
#include "hardware/blitter_walk.h"
#include "hardware/timing.h"

int32_t g_blitterBusTime = kBlitterIdle;

namespace {

constexpr uint8_t kControlBusy = 0x80;
constexpr uint8_t kControlHog = 0x40;

// In the turns it shares with the CPU, each of the two has the bus for this many accesses.
constexpr int kAccessesPerTurn = 64;
constexpr int32_t kCpuTurnCycles = kAccessesPerTurn * kCyclesPerBlitterAccess;

// The bits that each register byte keeps; the others read 0. The increments and the addresses have
// no bit 0, and the addresses only 24 bits.
constexpr std::array<uint8_t, kBlitterRegistersEnd> kKeptBits = [] {
  std::array<uint8_t, kBlitterRegistersEnd> kept;
  kept.fill(0xFF);
  for (const int word : {0x20, 0x22, 0x26, 0x2E, 0x30, 0x34}) kept[word + 1] = 0xFE;
  kept[0x24] = kept[0x32] = 0;
  kept[0x3A] = 0x03;  // HOP
  kept[0x3B] = 0x0F;  // OP
  kept[0x3C] = 0xEF;  // busy, hog, smudge and the line number
  kept[0x3D] = 0xCF;  // FXSR, NFSR and the skew
  return kept;
}();

BlitterImage g_registers = [] {
  BlitterImage image{};
  std::fill(image.begin() + kBlitterRegistersEnd, image.end(), 0xFF);
  return image;
}();
BlitterProgress g_progress;
bool g_running = false;
int g_turnLeft = 0;  // accesses; below 0 when the turn's last word ran over

bool IsHog() { return g_registers[kBlitterControl] & kControlHog; }

// The blit runs until its Y count is 0. So a count of 0 starts nothing, and the loop that hurries a
// blit by setting busy again, which sets it once more after the blit, starts no second one.
void Start(int32_t cycle) {
  const uint16_t lines = ReadBe16(g_registers, kBlitterYCount);
  if (lines == 0) {
    g_registers[kBlitterControl] &= ~kControlBusy;
    return;
  }
  g_progress = {.linesLeft = lines, .shifter = g_progress.shifter};
  g_running = true;
  g_turnLeft = 0;
  g_blitterBusTime = cycle;
  Cpu_ReleaseTimeslice();
}

// Setting busy again while the blitter waits out the CPU's turn brings it straight back; programs
// do that in a loop to hurry a shared blit. A blit that runs cannot be cleared.
void WriteControl(int32_t cycle) {
  const bool busy = g_registers[kBlitterControl] & kControlBusy;
  if (!g_running) {
    if (busy) Start(cycle);
    return;
  }
  g_registers[kBlitterControl] |= kControlBusy;
  if (busy && !Cpu_IsBusHeld()) {
    g_blitterBusTime = cycle;
    Cpu_ReleaseTimeslice();
  }
}

// Runs the blit from `now` for what is left of the turn, and no further than the frame's end.
void TakeTurn(int32_t now) {
  const int toFrameEnd =
      (kCyclesPerFrame - now + kCyclesPerBlitterAccess - 1) / kCyclesPerBlitterAccess;
  BlitterWalk walk(g_registers, g_progress);
  const int used = walk.Run(now, std::min(g_turnLeft, toFrameEnd));
  g_running = g_progress.linesLeft > 0;
  g_turnLeft -= used;
  g_blitterBusTime = now + used * kCyclesPerBlitterAccess;
}

// Gives the bus back, at the blit's end or for the CPU's turn.
void ReleaseBus(int32_t now) {
  Cpu_SetBusHeld(false);
  if (!g_running) {
    g_registers[kBlitterControl] &= ~kControlBusy;
    g_blitterBusTime = kBlitterIdle;
  } else {
    g_blitterBusTime = now + kCpuTurnCycles;
  }
}

uint16_t Blitter_ReadByte(uint8_t offset, int32_t /*cycle*/) { return g_registers[offset]; }

uint16_t Blitter_ReadWord(uint8_t offset, int32_t /*cycle*/) {
  return ReadBe16(g_registers, offset);
}

void Blitter_WriteByte(uint8_t offset, uint16_t data, int32_t cycle) {
  if (offset >= kBlitterRegistersEnd) return;
  g_registers[offset] = data & kKeptBits[offset];
  if (offset == kBlitterControl) WriteControl(cycle);
}

// The low byte first, so that a word written to the control register brings its skew along.
void Blitter_WriteWord(uint8_t offset, uint16_t data, int32_t cycle) {
  Blitter_WriteByte(offset + 1, LowByte(data), cycle);
  Blitter_WriteByte(offset, HighByte(data), cycle);
}

}  // namespace

constexpr IoRegisterTable kBlitterRegisters = [] {
  IoRegisterTable table;
  table.readByte.fill(Blitter_ReadByte);
  table.readWord.fill(Blitter_ReadWord);
  table.writeByte.fill(Blitter_WriteByte);
  table.writeWord.fill(Blitter_WriteWord);
  return table;
}();

void Blitter_Serve(int32_t now) {
  while (g_blitterBusTime <= now) {
    if (!Cpu_IsBusHeld()) {
      Cpu_SetBusHeld(true);
      g_turnLeft = IsHog() ? INT_MAX : kAccessesPerTurn + std::min(g_turnLeft, 0);
    } else if (!g_running || g_turnLeft <= 0) {
      ReleaseBus(now);
      continue;
    }
    TakeTurn(now);
  }
}

void Blitter_Reset() {
  Cpu_SetBusHeld(false);
  g_running = false;
  g_blitterBusTime = kBlitterIdle;
  g_registers[kBlitterControl] &= ~kControlBusy;
}

void Blitter_PowerOn() {
  Blitter_Reset();
  std::fill_n(g_registers.begin(), kBlitterRegistersEnd, 0);
  g_progress = {};
}

void Blitter_EndFrame() {
  if (g_blitterBusTime != kBlitterIdle) g_blitterBusTime -= kCyclesPerFrame;
}
