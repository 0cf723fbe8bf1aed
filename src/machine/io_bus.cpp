/*
 * Carries each access to the I/O area through a table of 128 pages to a register's handler. The
 * page's function first runs the chip's handshake, which may charge wait states or decline; a
 * decline ends in a bus error, just as on a page without a chip. After that the low address byte
 * picks the handler from the chip's register table. The page table is fixed at compile time, while
 * the machine type is looked at on each access that depends on it, so switching machines rebuilds
 * nothing.
 */
#include "machine/io_bus.h"

#include <array>

#include "cpu/cpu_core.h"
#include "floppy/fdc.h"
#include "hardware/acia.h"
#include "hardware/blitter.h"
#include "hardware/dma_sound.h"
#include "hardware/joypad_ports.h"
#include "hardware/mfp.h"
#include "hardware/psg.h"
#include "hardware/screen_renderer.h"
#include "hardware/shifter.h"
#include "machine/machine.h"
#include "machine/mmu.h"

namespace {

constexpr int32_t kWaitState = 4;

int g_psgWaitCounter = 0;

void Io_BusError(uint32_t /*address*/, uint16_t /*data*/, const WriteRegion& /*region*/,
                 int32_t /*cycle*/) {
  Cpu_SignalBusError();
}

enum class Width { Byte, Word };
enum class Direction { Read, Write };

// A chip's side of the bus handshake: it charges its wait states, or gives false to stay silent.
using Handshake = bool (*)(Width, Direction);

bool AnswersAtOnce(Width /*width*/, Direction /*direction*/) { return true; }

// On an STF the chip's whole page stays silent, so a program that probes for it gets a bus error.
bool AnswersOnSte(Width /*width*/, Direction /*direction*/) { return g_machineType & kMachineSte; }

bool MfpAnswers(Width /*width*/, Direction /*direction*/) {
  Cpu_AddWaitStates(kWaitState);
  return true;
}

// The sound chip holds up an instruction's first access, and then one in every long run: the
// accesses are counted from that first one, and the counter is only ever compared for equality.
bool PsgAnswers(Width width, Direction /*direction*/) {
  constexpr int kBytesPerWait = 9;
  constexpr int kWordsPerWait = 5;
  if (g_ioAccessMark == 0) {
    Cpu_AddWaitStates(kWaitState);
    g_psgWaitCounter = 0;
  }
  // In a run of byte accesses the first brings the count to 1 and the ninth to 9, which costs the
  // second wait; with words it is the fifth. After six bytes a word gives 7, not 5, so no wait
  // falls due there.
  if (++g_psgWaitCounter == (width == Width::Byte ? kBytesPerWait : kWordsPerWait)) {
    Cpu_AddWaitStates(kWaitState);
    g_psgWaitCounter = 0;
  }
  return true;
}

// Which table a page's accesses go to. A chip that the STE changed has one for each machine.
using Registers = const IoRegisterTable& (*)();

// Wraps a fixed table in a function, so that it fits the same template parameter as ByMachine's
// choice at run time.
template <const IoRegisterTable& kTable>
const IoRegisterTable& Always() {
  return kTable;
}

template <const IoRegisterTable& kStf, const IoRegisterTable& kSte>
const IoRegisterTable& ByMachine() {
  return g_machineType & kMachineSte ? kSte : kStf;
}

template <Registers kRegisters, Handshake kAnswers, Width kWidth>
uint16_t ReadPage(uint32_t address, const ReadRegion& region, int32_t cycle) {
  // The handshake comes before the lookup, so when it declines no register handler runs and a read
  // has no side effect there.
  if (!kAnswers(kWidth, Direction::Read)) return Io_ReadAbsent(address, region, cycle);
  const IoRegisterTable& registers = kRegisters();
  const uint8_t offset = address;
  if constexpr (kWidth == Width::Byte) return registers.readByte[offset](offset, cycle);
  // One entry serves two bytes: offset 0x0A goes to entry 5.
  return registers.readWord[offset / 2](offset & ~1, cycle);
}

template <Registers kRegisters, Handshake kAnswers, Width kWidth>
void WritePage(uint32_t address, uint16_t data, const WriteRegion& region, int32_t cycle) {
  if (!kAnswers(kWidth, Direction::Write)) return Io_BusError(address, data, region, cycle);
  const IoRegisterTable& registers = kRegisters();
  const uint8_t offset = address;
  if constexpr (kWidth == Width::Byte) return registers.writeByte[offset](offset, data, cycle);
  registers.writeWord[offset / 2](offset & ~1, data, cycle);
}

// A page that is not assigned below keeps these defaults, so its accesses end in a bus error.
struct IoPage {
  ReadHandler readByte = Io_ReadAbsent;
  ReadHandler readWord = Io_ReadAbsent;
  WriteHandler writeByte = Io_BusError;
  WriteHandler writeWord = Io_BusError;
};

template <Registers kRegisters, Handshake kAnswers>
constexpr IoPage kPageThrough = {
    ReadPage<kRegisters, kAnswers, Width::Byte>, ReadPage<kRegisters, kAnswers, Width::Word>,
    WritePage<kRegisters, kAnswers, Width::Byte>, WritePage<kRegisters, kAnswers, Width::Word>};

template <const IoRegisterTable& kRegisters, Handshake kAnswers = AnswersAtOnce>
constexpr IoPage kPageOf = kPageThrough<Always<kRegisters>, kAnswers>;

template <const IoRegisterTable& kStf, const IoRegisterTable& kSte>
constexpr IoPage kPageOfMachine = kPageThrough<ByMachine<kStf, kSte>, AnswersAtOnce>;

constexpr size_t kPageCount = 128;
// Drops the offset and keeps 7 bits of the page: 0xFF8800 gives 8 and 0xFFFA00 gives 122. The area
// is 32 KB, so no two of its pages share an index.
constexpr size_t PageIndex(uint32_t address) { return (address >> 8) % kPageCount; }

constexpr std::array<IoPage, kPageCount> kIoPageTables = [] {
  std::array<IoPage, kPageCount> pages;
  pages[PageIndex(0xFF8000)] = kPageOf<kMmuRegisters>;
  pages[PageIndex(0xFF8200)] = kPageOfMachine<kShifterRegistersStf, kShifterRegistersSte>;
  pages[PageIndex(0xFF8600)] = kPageOf<kFloppyRegisters>;
  pages[PageIndex(0xFF8800)] = kPageOf<kPsgRegisters, PsgAnswers>;
  pages[PageIndex(0xFF8900)] = kPageOf<kDmaSoundRegisters, AnswersOnSte>;
  pages[PageIndex(0xFF8A00)] = kPageOf<kBlitterRegisters, AnswersOnSte>;
  pages[PageIndex(0xFFFA00)] = kPageOf<kMfpRegisters, MfpAnswers>;
  pages[PageIndex(0xFFFC00)] = kPageOf<kAciaRegisters>;
  pages[PageIndex(0xFF9200)] = kPageOf<kJoypadRegisters, AnswersOnSte>;
  return pages;
}();

}  // namespace

uint16_t Io_ReadByte(uint32_t address, const ReadRegion& region, int32_t cycle) {
  return kIoPageTables[PageIndex(address)].readByte(address, region, cycle);
}

uint16_t Io_ReadWord(uint32_t address, const ReadRegion& region, int32_t cycle) {
  return kIoPageTables[PageIndex(address)].readWord(address, region, cycle);
}

void Io_WriteByte(uint32_t address, uint16_t data, const WriteRegion& region, int32_t cycle) {
  kIoPageTables[PageIndex(address)].writeByte(address, data, region, cycle);
}

void Io_WriteWord(uint32_t address, uint16_t data, const WriteRegion& region, int32_t cycle) {
  kIoPageTables[PageIndex(address)].writeWord(address, data, region, cycle);
}

// Also answers reads in the gap that the memory map leaves between 4 MB and the I/O area.
uint16_t Io_ReadAbsent(uint32_t /*address*/, const ReadRegion& /*region*/, int32_t /*cycle*/) {
  Cpu_SignalBusError();
  return 0xFFFF;
}

// Machine_Init installs this as the CPU's reset handler, and Emu_Reset calls it directly.
void Io_Reset() {
  Mfp_Reset();
  Video_Reset();
  Video_ResetRenderer();
  Blitter_Reset();
}
