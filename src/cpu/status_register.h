// The status register during a slice: its condition codes, the sixteen conditions that test them,
// and the change of mode that goes with the S bit.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "cpu/size.h"
#include "cpu/state.h"

namespace cpu {

inline constexpr uint16_t kSrConditionCodes = 0x001F;
inline constexpr uint16_t kSrSystemBits = kSrTrace | kSrSupervisor | kSrInterruptMask;

CPU_INLINE bool FlagN() { return g_flags.nz < 0; }
CPU_INLINE bool FlagZ() { return static_cast<uint32_t>(g_flags.nz) == 0; }

// A stand-in for a result, since no real one is both negative and zero.
constexpr int64_t PackNz(bool n, bool z) { return (n ? INT64_MIN : 0) | (z ? 0 : 1); }

// The flags of a move or a logical operation.
template <typename T>
CPU_INLINE T SetLogicFlags(T result) {
  g_flags.nz = Signed(result);
  g_flags.c = false;
  g_flags.v = false;
  return result;
}

CPU_INLINE uint8_t Ccr() {
  unsigned ccr = g_flags.x;
  ccr += ccr + FlagN();
  ccr += ccr + FlagZ();
  ccr += ccr + g_flags.v;
  return ccr + ccr + g_flags.c;
}

inline constexpr auto kFlagsByCcr = [] {
  std::array<Flags, kSrConditionCodes + 1> table{};
  for (unsigned ccr = 0; ccr < table.size(); ++ccr) {
    table[ccr] = {(ccr & kSrExtend) != 0, PackNz(ccr & kSrNegative, ccr & kSrZero),
                  (ccr & kSrCarry) != 0, (ccr & kSrOverflow) != 0};
  }
  return table;
}();

CPU_INLINE void LoadCcr(unsigned value) { g_flags = kFlagsByCcr[value & kSrConditionCodes]; }

CPU_INLINE uint16_t Sr() { return (g_cpu.sr & kSrSystemBits) | Ccr(); }
CPU_INLINE bool IsSupervisor() { return g_cpu.sr & kSrSupervisor; }

// Each mode has its own stack pointer and its own memory map.
inline void SwitchMode(const RegionSet& regions) {
  std::swap(g_cpu.a(7), g_cpu.otherStackPointer);
  if (g_cpu.current == regions) return;
  g_cpu.current = regions;
  Cpu_ForgetRegions();
}

CPU_INLINE void LoadSystemByte(unsigned value) {
  if ((value ^ g_cpu.sr) & kSrSupervisor) {
    SwitchMode(value & kSrSupervisor ? g_cpu.supervisor : g_cpu.user);
  }
  g_cpu.sr = value & kSrSystemBits;
}

CPU_INLINE void LoadSr(unsigned value) {
  LoadSystemByte(value);
  LoadCcr(value);
}

// Numbered as in bits 11-8 of Bcc, DBcc and Scc.
enum class Condition { T, F, Hi, Ls, Cc, Cs, Ne, Eq, Vc, Vs, Pl, Mi, Ge, Lt, Gt, Le };

CPU_INLINE bool Holds(Condition condition) {
  using enum Condition;
  switch (condition) {
    case T: return true;
    case F: return false;
    case Hi: return !g_flags.c && !FlagZ();
    case Ls: return g_flags.c || FlagZ();
    case Cc: return !g_flags.c;
    case Cs: return g_flags.c;
    case Ne: return !FlagZ();
    case Eq: return FlagZ();
    case Vc: return !g_flags.v;
    case Vs: return g_flags.v;
    case Pl: return !FlagN();
    case Mi: return FlagN();
    case Ge: return FlagN() == g_flags.v;
    case Lt: return FlagN() != g_flags.v;
    case Gt: return FlagN() == g_flags.v && !FlagZ();
    case Le: return FlagN() != g_flags.v || FlagZ();
  }
  return false;
}

}  // namespace cpu
