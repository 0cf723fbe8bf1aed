// A 68000 on a test bench: 64 KB of RAM, a small ROM, and a device that logs what it sees.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/text.h"
#include "cpu/cpu_core.h"
#include "cpu/guarded_memory.h"

using Words = std::vector<uint16_t>;

inline constexpr uint32_t kRamEnd = 0x10000;
inline constexpr uint32_t kRom = 0x20000;
inline constexpr uint32_t kRomSize = 0x1000;
inline constexpr uint32_t kDevice = 0x30000;  // 256 bytes
inline constexpr uint32_t kUnmapped = 0x40000;

inline constexpr uint32_t kProgram = 0x1000;
inline constexpr uint32_t kUserStack = 0x7000;
inline constexpr uint32_t kStack = 0x8000;

inline constexpr uint16_t kNop = 0x4E71;
inline constexpr uint16_t kRte = 0x4E73;

// Each vector leads to a few NOPs of its own.
constexpr uint32_t HandlerOf(int vector) { return 0x2000 + 16 * vector; }

class CpuBench : public testing::Test {
 protected:
  static constexpr uint16_t kDeviceValue = 0x4100;

  // "R4 W8" is a read at cycle time 4 and a write at 8.
  static inline std::string accessTimes;
  static inline std::vector<uint32_t> accessAddresses;
  static inline std::function<void()> onAccess;

  static void Log(char kind, uint32_t address, int32_t cycle) {
    accessTimes += Text_Format(accessTimes.empty() ? "%c%d" : " %c%d", kind, cycle);
    accessAddresses.push_back(address);
    if (onAccess) onAccess();
  }
  static uint16_t ReadDevice(uint32_t address, const ReadRegion& /*region*/, int32_t cycle) {
    Log('R', address, cycle);
    return kDeviceValue;
  }
  static void WriteDevice(uint32_t address, uint16_t /*data*/, const WriteRegion& /*region*/,
                          int32_t cycle) {
    Log('W', address, cycle);
  }

  CpuBench() {
    Cpu_BuildOpcodeTable();
    g_cpu.supervisor = {fetch.data(), read.data(), read.data(), write.data(), write.data()};
    g_cpu.user = g_cpu.supervisor;
    Poke(kProgram, Words(0x1800, kNop));
    Poke<uint32_t>(0, kStack);
    Poke<uint32_t>(4, kProgram);
    for (int vector = 2; vector < 256; ++vector) Poke<uint32_t>(4 * vector, HandlerOf(vector));
    Start({});
  }

  // Resets the CPU onto a program, in supervisor mode unless `sr` says otherwise.
  void Start(const Words& program, uint16_t sr = 0x2700) {
    Poke(kProgram, program);
    Cpu_Reset();
    g_cpu.sr = sr;
    g_cpu.otherStackPointer = kUserStack;
    if (!(sr & kSrSupervisor)) std::swap(g_cpu.a(7), g_cpu.otherStackPointer);
    g_cpu.frameCycle = 0;
    accessTimes.clear();
    accessAddresses.clear();
  }

  // Runs a slice that is to end normally, and returns the cycles that it took.
  static int32_t Run(int32_t budget) {
    const int32_t start = g_cpu.frameCycle;
    EXPECT_EQ(Cpu_Execute(budget), kCpuSliceDone);
    return g_cpu.frameCycle - start;
  }
  static int32_t Step() { return Run(0); }

  template <typename T>
  T Peek(uint32_t address) {
    return LoadSwapped<T>(memory.data(), address);
  }
  template <typename T>
  void Poke(uint32_t address, T value) {
    StoreSwapped(memory.data(), address, value);
  }
  void Poke(uint32_t address, const Words& words) {
    for (size_t i = 0; i < words.size(); ++i) Poke(address + 2 * i, words[i]);
  }

  Words Stacked(size_t count) {
    Words words;
    for (size_t i = 0; i < count; ++i) words.push_back(Peek<uint16_t>(g_cpu.a(7) + 2 * i));
    return words;
  }

  // The ROM's bytes follow the RAM's.
  GuardedMemory memory{kRamEnd + kRomSize};
  std::array<FetchRegion, 3> fetch{FetchRegion(0, kRamEnd - 1, memory.data()),
                                   FetchRegion(kRom, kRom + kRomSize - 1, memory.data() + kRamEnd)};
  std::array<ReadRegion, 4> read{ReadRegion(0, kRamEnd - 1, memory.data()),
                                 ReadRegion(kRom, kRom + kRomSize - 1, memory.data() + kRamEnd),
                                 ReadRegion(kDevice, kDevice + 0xFF, ReadDevice)};
  std::array<WriteRegion, 3> write{WriteRegion(kDevice, kDevice + 0xFF, WriteDevice),
                                   WriteRegion(8, kRamEnd - 1, memory.data() + 8)};
};
