/*
 * Drives the emulated keyboard controller from a scripted input source and checks the exact bytes
 * that come back. Commands go in through Send, Poll runs the controller and then empties its
 * output queue, and whole packets are compared, so their order and length count too. The last test
 * goes through the ACIA's registers instead, where a waiting byte also shows in the status and on
 * the MFP's interrupt line.
 */
#include "hardware/ikbd.h"

#include <gtest/gtest.h>

#include <chrono>

#include "hardware/acia.h"
#include "hardware/chip_page.h"
#include "hardware/keymap.h"
#include "hardware/mfp.h"
#include "headless/scripted_input.h"
#include "support/files.h"

namespace {

using namespace std::chrono;

class IkbdTest : public testing::Test {
 protected:
  IkbdTest() { g_inputSource = &input_; }

  static void Send(const Bytes& bytes) {
    for (const uint8_t byte : bytes) Ikbd_WriteData(byte);
  }

  static Bytes Poll(int times = 1) {
    for (int i = 0; i < times; ++i) Ikbd_Poll();
    Bytes bytes;
    while (Ikbd_HasData()) bytes.push_back(Ikbd_Pop());
    return bytes;
  }

  ScriptedInput input_;
};

TEST_F(IkbdTest, ReportsEachKeyOnceOnItsWayDownAndUp) {
  struct Case {
    uint8_t dik;
    Bytes down, up;
  };
  // A release is the press code with bit 7 set, as 0x66 and 0xE6. Three polls with the key held
  // must still give one report.
  for (const Case& c : std::vector<Case>{{0x1E, {0x1E}, {0x9E}},
                                         {0x37, {0x66}, {0xE6}},
                                         {0xC7, {0x48}, {0xC8}},
                                         {kDikF11, {}, {}},
                                         {kDikLeft, {0xFF, 0x04}, {0xFF, 0x00}},
                                         {kDikRightControl, {0x1D, 0xFF, 0x80}, {0x9D, 0xFF, 0}}}) {
    input_.SetKey(c.dik, true);
    EXPECT_EQ(Poll(3), c.down);
    input_.SetKey(c.dik, false);
    EXPECT_EQ(Poll(3), c.up);
  }
}

TEST_F(IkbdTest, CommandsSwitchMouseAndJoystickReports) {
  struct Case {
    Bytes commands;
    bool joystick, mouse;
  };
  // Parameters that would switch the mouse off if they ran as commands.
  constexpr uint8_t kP = 0x12;
  uint8_t stick = kJoystickUp;
  for (const Case& c : std::vector<Case>{{{0x12}, true, false},
                                         {{0x12, 0x13}, true, false},
                                         {{0x12, 0x11}, true, true},
                                         {{0x12, 0x07, kP}, true, true},
                                         {{0x09, kP, kP, kP, kP}, true, false},
                                         {{0x09, kP, kP, kP, kP, 0x08}, true, true},
                                         {{0x09, kP, kP, kP, kP, 0x0A, kP, kP}, true, true},
                                         {{0x0B, kP, kP, 0x0C, kP, kP, 0x1A}, false, true},
                                         {{0x0E, kP, kP, kP, kP, kP, 0x15}, false, true},
                                         {{0x1B, kP, kP, kP, kP, kP, kP, 0x1A}, false, true},
                                         {{0x1A, 0x15, 0x14}, true, true}}) {
    // The reset undoes the modes that the case before has set. Its answer is taken out here so
    // that it does not stand ahead of the reports.
    Send({0x80, 0x01});
    ASSERT_EQ(Poll(), Bytes{0xF1});
    Send(c.commands);
    input_.SetJoystick(stick ^= kJoystickFire);
    input_.MoveMouse(3, -2, 0);

    Bytes expected = c.joystick ? Bytes{0xFF, stick} : Bytes{};
    if (c.mouse) expected.insert(expected.end(), {0xF8, 3, 0xFE});
    EXPECT_EQ(Poll(), expected) << testing::PrintToString(c.commands);
  }
}

TEST_F(IkbdTest, AnswersInterrogations) {
  input_.SetTime(local_days{2026y / December / 21} + 4h + 58min + 18s);
  // The arrow key and the fire button merge into one joystick state, 0x02 | 0x80 = 0x82. After
  // 0x15 it is sent only when 0x16 asks for it.
  input_.SetKey(kDikDown, true);
  input_.SetJoystick(kJoystickFire);
  Send({0x15});
  EXPECT_EQ(Poll(), Bytes{});
  Send({0x16, 0x1C});
  EXPECT_EQ(Poll(), (Bytes{0xFD, 0x00, 0x82, 0xFC, 0x26, 0x12, 0x21, 0x04, 0x58, 0x18}));
}

TEST_F(IkbdTest, CarriesFastMouseMotionIntoLaterPackets) {
  // A packet has one signed byte for each axis, so 300 goes out as 127 + 127 + 46 and -130 as -128
  // - 2 + 0.
  input_.MoveMouse(300, -130, ScriptedInput::kLeftButton);
  EXPECT_EQ(Poll(5), (Bytes{0xFA, 127, 0x80, 0xFA, 127, 0xFE, 0xFA, 46, 0}));
  input_.MoveMouse(0, 0, ScriptedInput::kRightButton);
  EXPECT_EQ(Poll(5), (Bytes{0xF9, 0, 0}));
}

TEST_F(IkbdTest, FullQueueNeverHoldsPartOfAPacket) {
  // Forty answers of seven bytes make 280, and only 36 whole ones fit. The key's single byte still
  // goes in behind them, but the mouse packet's three do not, so the motion waits for the next
  // poll.
  for (int i = 0; i < 40; ++i) Send({0x1C});
  input_.SetKey(0x1E, true);
  input_.MoveMouse(5, 6, 0);
  const Bytes bytes = Poll();
  EXPECT_EQ(bytes.size(), 36 * 7 + 1u);
  EXPECT_EQ(bytes.back(), 0x1E);
  EXPECT_EQ(Poll(), (Bytes{0xF8, 5, 6}));
}

TEST_F(IkbdTest, AciaHoldsTheInterruptLineUntilItsByteIsRead) {
  const ChipPage acia{kAciaRegisters};
  EXPECT_FALSE(Acia_Receive());
  EXPECT_EQ(acia.Byte(4), 0x02);

  acia.SetByte(2, 0x80);
  acia.SetByte(2, 0x01);
  ASSERT_TRUE(Acia_Receive());
  // A word read does not take the byte: the status below still shows it waiting.
  EXPECT_EQ(acia.Word(2), 0xFFFF);
  EXPECT_EQ(acia.Byte(0), 0x83);
  EXPECT_EQ(acia.Byte(4), 0x02) << "MIDI receives nothing";
  EXPECT_EQ(g_mfpRegs.lines, 0xEF);

  EXPECT_EQ(acia.Byte(2), 0xF1);
  EXPECT_EQ(acia.Byte(2), 0xF1);
  EXPECT_EQ(acia.Byte(0), 0x02);
  EXPECT_EQ(g_mfpRegs.lines, 0xFF);
}

}  // namespace
