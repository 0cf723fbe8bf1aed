// The 68000's three operand sizes, and the host types that stand for them.
#pragma once

#include <cstdint>
#include <type_traits>

namespace cpu {

// Numbered as in bits 7-6 of most opcodes.
enum class Size { Byte, Word, Long };

template <Size size>
using Unsigned = std::conditional_t<size == Size::Byte, uint8_t,
                                    std::conditional_t<size == Size::Word, uint16_t, uint32_t>>;

template <typename T>
inline constexpr int kBits = 8 * sizeof(T);

template <typename T>
constexpr int32_t Signed(T value) {
  return static_cast<std::make_signed_t<T>>(value);
}

template <typename T>
constexpr uint32_t SignExtend(T value) {
  return Signed(value);
}

}  // namespace cpu
