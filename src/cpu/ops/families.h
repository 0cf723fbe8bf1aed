// How the instruction families fill the opcode table. A family is a few handler templates; ForEach
// makes a handler from them for every size, mode and register, so nothing is decoded at run time
// but the register in bits 2-0.
#pragma once

#include <type_traits>

#include "cpu/operand.h"

namespace cpu {

void InstallAddSubtract();
void InstallBits();
void InstallBranches();
void InstallCompare();
void InstallControl();
void InstallImmediate();
void InstallLogic();
void InstallMove();
void InstallMovem();
void InstallMultiplyDivide();
void InstallQuick();
void InstallShifts();
void InstallSystem();
void InstallTransfers();
void InstallUnary();

void InstallRange(unsigned opcode, unsigned count, OpcodeHandler handler);

// Adds the mode to bits 5-0 of the opcode, with each register that the mode can have.
void Install(unsigned opcode, Mode mode, OpcodeHandler handler);

constexpr bool HasRegister(Mode mode) { return mode < Mode::AbsoluteWord; }

constexpr unsigned ModeBits(Mode mode) {
  const auto number = static_cast<unsigned>(mode);
  return HasRegister(mode) ? number << 3 : 7 << 3 | (number - 7);
}
constexpr unsigned SizeBits(Size size) { return static_cast<unsigned>(size) << 6; }
constexpr unsigned RegisterBits(unsigned x) { return x << 9; }

// Where bits 11-9 hold a constant, 0 stands for 8.
constexpr unsigned QuickValue(unsigned field) { return field == 0 ? 8 : field; }

template <auto... kValues>
struct Choices {
  template <auto... kMore>
  using And = Choices<kValues..., kMore...>;
};

using Registers = Choices<0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u>;
using WordAndLong = Choices<Size::Word, Size::Long>;
using Sizes = WordAndLong::And<Size::Byte>;

// Motorola's classes of addressing modes.
using AlterableControlModes = Choices<Mode::Indirect, Mode::Displacement, Mode::Indexed,
                                      Mode::AbsoluteWord, Mode::AbsoluteLong>;
using ControlModes = AlterableControlModes::And<Mode::PcDisplacement, Mode::PcIndexed>;
using AlterableMemoryModes = AlterableControlModes::And<Mode::PostIncrement, Mode::PreDecrement>;
using AlterableDataModes = AlterableMemoryModes::And<Mode::DataRegister>;
using DataModes = AlterableDataModes::And<Mode::PcDisplacement, Mode::PcIndexed, Mode::Immediate>;
using AllModes = DataModes::And<Mode::AddressRegister>;

// An address register has no byte to read or write.
constexpr bool Allows(Size size, Mode mode) {
  return size != Size::Byte || mode != Mode::AddressRegister;
}

template <auto kValue>
using Constant = std::integral_constant<decltype(kValue), kValue>;

// Calls `body` for each combination of the lists' values, with arguments that can serve as template
// arguments: ForEach<Sizes, DataModes>([](auto size, auto mode) { ... Op<size, mode> ... }).
template <typename List, typename... MoreLists, typename Body, typename... Chosen>
void ForEach(Body body, Chosen... chosen) {
  [&]<auto... kValues>(Choices<kValues...>) {
    if constexpr (sizeof...(MoreLists) == 0) {
      (body(chosen..., Constant<kValues>{}), ...);
    } else {
      (ForEach<MoreLists...>(body, chosen..., Constant<kValues>{}), ...);
    }
  }
  (List{});
}

}  // namespace cpu
