// Results and condition codes at the boundaries that random cases seldom hit.

#include "cpu/bench.h"

namespace {

constexpr int C = kSrCarry;
constexpr int V = kSrOverflow;
constexpr int Z = kSrZero;
constexpr int N = kSrNegative;
constexpr int X = kSrExtend;

class CpuFlags : public CpuBench {
 protected:
  // Runs "op D1,D0" and gives D0 and the condition codes.
  std::pair<uint32_t, int> Apply(uint16_t opcode, uint32_t d0, uint32_t d1, int ccr) {
    // The 0x2700 above the codes is supervisor state with interrupt mask 7, so `ccr` must stay
    // within the low byte.
    Start({opcode}, 0x2700 | ccr);
    g_cpu.d(0) = d0;
    g_cpu.d(1) = d1;
    Step();
    return {g_cpu.d(0), g_cpu.sr & 0xFF};
  }
};

TEST_F(CpuFlags, Boundaries) {
  // The opcodes name D1 as source and D0 as destination; one-operand forms such as NEG ignore
  // `d1`. `result` is the whole of D0, so narrow operations must also keep the upper bits: add.w
  // on 0x1FFFF gives 0x10000, not 0x20000. A division leaves the remainder in the upper word: -7 /
  // 2 is 0xFFFF (-1) above 0xFFFD (-3).
  const struct {
    const char* name;
    uint16_t opcode;
    uint32_t d0, d1;
    int ccr;
    uint32_t result;
    int resultCcr;
  } cases[] = {
      {"add.b", 0xD001, 0x17F, 1, X, 0x180, N | V},
      {"add.w", 0xD041, 0x1FFFF, 1, 0, 0x10000, X | Z | C},
      {"add.l", 0xD081, 0x80000000, 0x80000000, 0, 0, X | Z | V | C},
      {"sub.b", 0x9001, 0x100, 1, 0, 0x1FF, X | N | C},
      {"sub.w", 0x9041, 0x8000, 1, X, 0x7FFF, V},
      {"sub.l", 0x9081, 0, 0x80000000, 0, 0x80000000, X | N | V | C},
      {"cmp.l", 0xB081, 5, 5, X | N, 5, X | Z},
      {"addx.l", 0xD181, 0xFFFFFFFF, 0xFFFFFFFF, X | Z, 0xFFFFFFFF, X | N | C},
      {"addx.b to 0", 0xD101, 0xFF, 0, X, 0, X | C},
      {"addx.b to 0, Z set", 0xD101, 0xFF, 0, X | Z, 0, X | Z | C},
      {"addx.w", 0xD141, 0, 0x7FFF, X, 0x8000, N | V},
      {"subx.l", 0x9181, 7, 7, X | Z, 0xFFFFFFFF, X | N | C},
      {"subx.b", 0x9101, 0x80, 0, X, 0x7F, V},
      {"neg.b", 0x4400, 0x80, 0, 0, 0x80, X | N | V | C},
      {"neg.l", 0x4480, 0, 0, X | C, 0, Z},
      {"negx.b", 0x4000, 0, 0, Z, 0, Z},
      {"abcd", 0xC101, 0x99, 0x01, Z | V, 0x00, X | Z | C},
      {"abcd, no digits", 0xC101, 0x7D, 0x7D, 0, 0x60, X | C},
      {"sbcd", 0x8101, 0x00, 0x01, Z, 0x99, X | N | C},
      {"sbcd, no digits", 0x8101, 0x10, 0x0D, 0, 0xFD, X | N | C},
      {"sbcd, past 99", 0x8101, 0x9A, 0x00, 0, 0x34, X | C},
      {"nbcd", 0x4800, 0x00, 0, Z, 0x00, Z},
      {"nbcd with X", 0x4800, 0x00, 0, X | Z, 0x99, X | N | C},
      {"mulu", 0xC0C1, 0x1234FFFF, 0xFFFF, V | C, 0xFFFE0001, N},
      {"muls", 0xC1C1, 0x8000, 0xFFFF, X, 0x8000, X},
      {"divu overflow", 0x80C1, 0x10000, 1, N | Z | C, 0x10000, V},
      {"divu to 0", 0x80C1, 2, 3, 0, 0x20000, Z},
      {"divs", 0x81C1, 0xFFFFFFF9, 2, 0, 0xFFFFFFFD, N},
      {"divs just fits", 0x81C1, 0xFFFF8000, 1, 0, 0x8000, N},
      {"divs overflow", 0x81C1, 0x8000, 1, 0, 0x8000, V},
      {"divs of -2^31 by -1", 0x81C1, 0x80000000, 0xFFFF, X, 0x80000000, X | V},
      {"divu by 0", 0x80C1, 9, 0, N | C, 9, N | C},
      {"btst keeps N", 0x0300, 1, 33, N | V, 1, N | Z | V},
      {"chk in bounds", 0x4181, 0, 0, X | N | Z | V | C, 0, X},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Apply(c.opcode, c.d0, c.d1, c.ccr), std::pair(c.result, c.resultCcr)) << c.name;
  }
}

// A shift as the chip does it, one bit at a time. `kind` is bits 4-3 of the opcode.
std::pair<uint32_t, int> ShiftBitByBit(int kind, bool left, int bits, uint32_t value, int count,
                                       bool x) {
  // The order is that of the opcode bits, since `kind` is compared with these values directly.
  enum { kArithmetic, kLogical, kThroughX, kRotate };
  const uint32_t top = 1u << (bits - 1);
  // A count of 0 skips the loop, so this is then the final carry: a copy of X for a rotate through
  // X, otherwise clear.
  bool c = kind == kThroughX && x;
  bool v = false;
  for (; count > 0; --count) {
    const bool sign = value & top;
    c = left ? sign : value & 1;
    // The bit that enters is the old X, the bit that just left, the sign for an arithmetic shift
    // right, or 0.
    const bool in = kind == kThroughX ? x
                    : kind == kRotate ? c
                                      : kind == kArithmetic && !left && sign;
    // Clearing the top bit before a left shift keeps the value within its size, which the Z test
    // below relies on. ROL.B of 0xC1 gives 0x41 << 1 | 1, or 0x83.
    value = left ? (value & ~top) << 1 | (in ? 1 : 0) : value >> 1 | (in ? top : 0);
    // V stays set once the sign has changed at any step. ASL.B of 0x40 by 2 passes through 0x80 to
    // 0, so V is set although the first and last signs agree.
    if (kind == kArithmetic && sign != ((value & top) != 0)) v = true;
    // A plain rotate leaves X alone. The update must follow the choice of `in`, which needs the
    // old X.
    if (kind != kRotate) x = c;
  }
  return {value, (x ? X : 0) | (value & top ? N : 0) | (value ? 0 : Z) | (v ? V : 0) | (c ? C : 0)};
}

TEST_F(CpuFlags, ShiftsOfEveryCountAgreeWithSingleSteps) {
  for (int form = 0; form < 4 * 2 * 3; ++form) {
    const int kind = form % 4;
    const int left = form / 4 % 2;
    const int size = form / 8;
    const int bits = 8 << size;
    // The base selects a shift of D0 by the count in D1. ROL.W, for example, is 0xE220 | 0x100 |
    // 0x40 | 0x18, or 0xE378.
    const uint16_t opcode = 0xE220 | left << 8 | size << 6 | kind << 3;
    for (const uint32_t pattern : {0u, ~0u, 0x80000000u, 0x40000000u, 0xC1010101u, 0x5B3C96E7u}) {
      const uint32_t value = pattern >> (32 - bits);
      // The upper half of the range repeats the counts with X set and also shows that D1 counts
      // modulo 64: 70 must act as 6.
      for (int count = 0; count < 2 * 64; ++count) {
        const bool x = count >= 64;
        // V and C start out set, so a shift that forgets to clear them fails.
        ASSERT_EQ(Apply(opcode, value, count, V | C | (x ? X : 0)),
                  ShiftBitByBit(kind, left, bits, value, count % 64, x))
            << std::hex << opcode << " of " << value << " by " << count;
      }
    }
  }
}

}  // namespace
