#include "hardware/psg.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

uint8_t ReadByte(uint8_t offset) { return kPsgRegisters.readByte[offset](offset, 0); }
uint16_t ReadWord(uint8_t offset) { return kPsgRegisters.readWord[offset / 2](offset, 0); }
void WriteByte(uint8_t offset, uint8_t data, int32_t cycle = 0) {
  kPsgRegisters.writeByte[offset](offset, data, cycle);
}
void WriteWord(uint8_t offset, uint16_t data, int32_t cycle = 0) {
  kPsgRegisters.writeWord[offset / 2](offset, data, cycle);
}

TEST(Psg, AnswersOnTheEvenBytesAllOverItsPage) {
  WriteWord(0x00, 0x0112);
  WriteWord(0x02, 0xF300, 40);
  EXPECT_EQ(ReadByte(0xFC), 0xF3);  // not masked to the register's four bits
  EXPECT_EQ(ReadWord(0x04), 0xF3FF);
  EXPECT_EQ(ReadWord(0xFE), 0x01FF);

  WriteByte(0x84, kPsgPortA);
  WriteByte(0x85, 3);
  WriteByte(0x86, 0x06, 80);
  WriteByte(0x87, 0x07, 84);
  EXPECT_EQ(ReadByte(0x02), kPsgPortA);
  EXPECT_EQ(ReadByte(0x01), 0xFF);
  EXPECT_EQ(g_psgRegs[kPsgPortA], 0x06);
  EXPECT_THAT(g_psgWrites.Events(), ElementsAre(FieldsAre(40, 1, 0xF3), FieldsAre(80, 14, 6)));
}

TEST(Psg, ASelectAbove15SelectsNothing) {
  WriteByte(0x00, 16);
  WriteByte(0x02, 0x55);
  EXPECT_EQ(ReadWord(0x00), 0xFFFF);
  EXPECT_EQ(ReadByte(0x02), 16);
  EXPECT_TRUE(g_psgWrites.Events().empty());
}

}  // namespace
