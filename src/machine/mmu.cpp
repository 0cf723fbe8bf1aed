#include "machine/mmu.h"

#include <array>
#include <optional>

#include "common/byte_order.h"
#include "hardware/memory_block.h"
#include "machine/machine.h"
#include "machine/memory_map.h"

namespace {

constexpr uint32_t k128K = 0x20000, k512K = 0x80000, k2M = 0x200000;

constexpr uint8_t kMmuConfig = 0x01;
constexpr int kBankBits = 2;  // bank 0's size in bits 3-2, bank 1's in bits 1-0
constexpr uint8_t kBankMask = 3;
constexpr uint8_t kConfigMask = 0x0F;

// What a bank's two bits select. The fourth value is no size of its own: the address lines of
// the largest are used.
constexpr std::array<uint32_t, 4> kConfiguredSizes = {k128K, k512K, k2M, k2M};

struct Bank {
  uint32_t chips = 0;      // bytes fitted; 0 for none
  uint32_t hostStart = 0;  // where the chips lie in the memory block
};

std::array<Bank, 2> g_banks;
uint8_t g_config = 0;

// A bank's two configuration bits for its chips; an empty bank has those of the smallest.
constexpr uint8_t SizeCode(uint32_t size) { return size == k2M ? 2 : size == k512K ? 1 : 0; }

constexpr uint32_t ConfiguredSize(int bank, uint8_t config) {
  return kConfiguredSizes[config >> (kBankBits * (1 - bank)) & kBankMask];
}

// The width of a chip's column address, which is also the width of its row address.
constexpr int ColumnBits(uint32_t size) { return size == k2M ? 10 : size == k512K ? 9 : 8; }

// The STF's controller splits the word address into a column, as wide as the configured size
// needs, and a row above it; the chips keep as many bits of each as they have lines.
constexpr uint32_t StfChipOffset(uint32_t offset, uint32_t configured, uint32_t chips) {
  const int configuredBits = ColumnBits(configured);
  const int chipBits = ColumnBits(chips);
  const uint32_t chipMask = (1u << chipBits) - 1;
  const uint32_t word = offset >> 1;
  const uint32_t column = word & ((1u << configuredBits) - 1);
  const uint32_t row = word >> configuredBits;
  return ((row & chipMask) << chipBits | (column & chipMask)) << 1 | (offset & 1);
}

// The STE's controller gives the chips the address as it is, so small chips repeat at their size.
constexpr uint32_t SteChipOffset(uint32_t offset, uint32_t chips) { return offset & (chips - 1); }

static_assert(StfChipOffset(0x408, k2M, k512K) == 8 && StfChipOffset(0x208, k2M, k128K) == 8);
static_assert(StfChipOffset(0x408, k512K, k512K) == 0x408);

// Where the byte at `address` lies in the memory block, or nothing where no chip answers.
std::optional<uint32_t> ChipAddress(uint32_t address) {
  address &= kRamAddressMask;
  for (int bank = 0; bank < 2; ++bank) {
    const uint32_t configured = ConfiguredSize(bank, g_config);
    if (address >= configured) {
      address -= configured;
      continue;
    }
    const Bank& chips = g_banks[bank];
    if (chips.chips == 0) return std::nullopt;
    const uint32_t offset = g_machineType & kMachineSte
                                ? SteChipOffset(address, chips.chips)
                                : StfChipOffset(address, configured, chips.chips);
    return chips.hostStart + offset;
  }
  return std::nullopt;
}

template <typename T>
uint16_t Mmu_ReadRam(uint32_t address, const ReadRegion& /*region*/, int32_t /*cycle*/) {
  const std::optional<uint32_t> at = ChipAddress(address);
  return at ? LoadSwapped<T>(g_ramBase, *at) : T(~T{0});
}

template <typename T>
void Mmu_WriteRam(uint32_t address, uint16_t data, const WriteRegion& /*region*/,
                  int32_t /*cycle*/) {
  if (const std::optional<uint32_t> at = ChipAddress(address)) {
    StoreSwapped<T>(g_ramBase, *at, data);
  }
}

constexpr RamHandlers kBankedRam = {Mmu_ReadRam<uint8_t>, Mmu_ReadRam<uint16_t>,
                                    Mmu_WriteRam<uint8_t>, Mmu_WriteRam<uint16_t>};

// While the configuration matches the chips, every address is where it looks: the CPU then
// reaches RAM directly.
void Configure(uint8_t config) {
  g_config = config;
  const bool flat = (config & kConfigMask) == Mmu_FittedConfig();
  MemoryMap_RouteRam(flat ? nullptr : &kBankedRam);
}

uint16_t Mmu_ReadConfig(uint8_t /*offset*/, int32_t /*cycle*/) { return g_config; }
void Mmu_WriteConfig(uint8_t /*offset*/, uint16_t data, int32_t /*cycle*/) { Configure(data); }

}  // namespace

constexpr IoRegisterTable kMmuRegisters = [] {
  IoRegisterTable table;
  table.MapOddByte<Mmu_ReadConfig, Mmu_WriteConfig>(kMmuConfig);
  return table;
}();

// 512 KB and 2 MB are one bank; 1 MB and 4 MB are two banks of the same chips.
void Mmu_FitBanks(uint32_t ramSize) {
  const uint32_t chips = ramSize == k512K || ramSize == k2M ? ramSize : ramSize / 2;
  g_banks[0] = {chips, 0};
  g_banks[1] = ramSize == chips ? Bank{} : Bank{chips, chips};
  Configure(Mmu_FittedConfig());
}

uint8_t Mmu_FittedConfig() {
  return static_cast<uint8_t>(SizeCode(g_banks[0].chips) << kBankBits | SizeCode(g_banks[1].chips));
}
