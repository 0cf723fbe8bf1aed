/*
 * Selects and writes sound registers through the chip page, then checks what reads back and which
 * writes are logged with their cycle. Addresses repeat every four bytes, and the odd ones ignore
 * writes.
 */
#include "hardware/psg.h"

#include <gmock/gmock.h>

#include "hardware/chip_page.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

const ChipPage kPsg = {kPsgRegisters};

TEST(Psg, AnswersOnTheEvenBytesAllOverItsPage) {
  kPsg.SetWord(0x00, 0x0112);
  kPsg.SetWord(0x02, 0xF300, 40);
  EXPECT_EQ(kPsg.Byte(0xFC), 0xF3);  // not masked to the register's four bits
  EXPECT_EQ(kPsg.Word(0x04), 0xF3FF);
  EXPECT_EQ(kPsg.Word(0xFE), 0x01FF);

  kPsg.SetByte(0x84, kPsgPortA);
  kPsg.SetByte(0x85, 3);
  kPsg.SetByte(0x86, 0x06, 80);
  kPsg.SetByte(0x87, 0x07, 84);
  EXPECT_EQ(kPsg.Byte(0x02), kPsgPortA);
  EXPECT_EQ(kPsg.Byte(0x01), 0xFF);
  EXPECT_EQ(g_psgRegs[kPsgPortA], 0x06);
  EXPECT_THAT(g_psgWrites.Events(), ElementsAre(FieldsAre(40, 1, 0xF3), FieldsAre(80, 14, 6)));
}

TEST(Psg, ASelectAbove15SelectsNothing) {
  // The data write goes nowhere and is not logged, though the number 16 itself still reads back.
  kPsg.SetByte(0x00, 16);
  kPsg.SetByte(0x02, 0x55);
  EXPECT_EQ(kPsg.Word(0x00), 0xFFFF);
  EXPECT_EQ(kPsg.Byte(0x02), 16);
  EXPECT_TRUE(g_psgWrites.Events().empty());
}

}  // namespace
