// How the blitter makes each word of a blit: the source through its 32-bit shift register and the
// skew, the halftone pattern, the logic operation, the end masks, and the steps of both addresses.
#pragma once

#include <array>
#include <cstdint>

// The register page, in the 68000's byte order.
using BlitterImage = std::array<uint8_t, 256>;

inline constexpr uint8_t kBlitterHalftone = 0x00;  // 16 words
inline constexpr uint8_t kBlitterSource = 0x20;    // X increment, Y increment, address
inline constexpr uint8_t kBlitterEndMasks = 0x28;  // 3 words
inline constexpr uint8_t kBlitterDestination = 0x2E;
inline constexpr uint8_t kBlitterXCount = 0x36;
inline constexpr uint8_t kBlitterYCount = 0x38;
inline constexpr uint8_t kBlitterHop = 0x3A;
inline constexpr uint8_t kBlitterOperation = 0x3B;
inline constexpr uint8_t kBlitterControl = 0x3C;  // busy, hog, smudge, line number
inline constexpr uint8_t kBlitterSkew = 0x3D;     // FXSR, NFSR, skew
inline constexpr uint8_t kBlitterRegistersEnd = 0x3E;

// A read of the source or the destination, or the write: each takes the bus for this long.
inline constexpr int32_t kCyclesPerBlitterAccess = 4;

// What the chip keeps of a blit that the registers do not show.
struct BlitterProgress {
  uint32_t wordsLeft = 0;  // of the line; 0 before a line's first word
  uint32_t linesLeft = 0;  // the Y count
  uint32_t shifter = 0;    // the last two source words
};

// One turn on the bus: it takes the registers as they are, and leaves the addresses, the Y count
// and the line number where the turn ends.
class BlitterWalk {
 public:
  BlitterWalk(BlitterImage& registers, BlitterProgress& progress);

  // Makes words from cycle `start` until `budget` accesses are used or the blit ends, and gives the
  // accesses used. The last word is made whole, so the count may run over the budget.
  int Run(int32_t start, int budget);

 private:
  struct Walker {
    int16_t xIncrement;
    int16_t yIncrement;
    uint32_t address;

    void Step(bool endOfLine);
  };

  uint16_t ReadSource(int32_t cycle, bool lastRead);
  void Shift(uint16_t incoming);
  uint16_t Pattern(uint16_t skewed) const;
  void MakeWord(int32_t start, int& accesses);
  void EndLine();
  void Store() const;

  BlitterImage& registers_;
  BlitterProgress& progress_;
  Walker source_;
  Walker destination_;
  std::array<uint16_t, 3> endMasks_;
  uint32_t xCount_;
  uint8_t hop_;
  uint8_t operation_;
  uint8_t line_;
  bool smudge_;
  bool forceExtraRead_;
  bool noFinalRead_;
  uint8_t skew_;
  bool readsSource_;
};
