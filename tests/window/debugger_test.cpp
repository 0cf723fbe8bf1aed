#include <algorithm>
#include <map>
#include <string_view>

#include "window/driver.h"

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kHighlight = 0x32323F;
constexpr uint32_t kErrorColor = 0xF4707A;
constexpr Area kPrompt = {200, 200, 400, 200};

// A run of 8x16 character cells in the pane whose first cell is at (x, y).
constexpr Area Cells(int x, int y, int column, int row, int count) {
  return {x + column * 8, y + row * 16, count * 8, 16};
}
constexpr Area RegisterCells(int column, int row) { return Cells(16, 98, column, row, 8); }
constexpr Area CodeCells(int column, int row, int count) {
  return Cells(16, 314, column, row, count);
}
constexpr Area MemoryCells(int column, int row, int count) {
  return Cells(456, 314, column, row, count);
}

constexpr Area kD0 = RegisterCells(3, 0);
constexpr Area kPc = RegisterCells(16, 9);
constexpr Area kCycle = RegisterCells(16, 10);
constexpr Area kFirstBreakpoint = Cells(456, 98, 0, 0, 6);
constexpr Area kTimerBBox = {552, 123, 15, 15};

class Debugger : public WindowTest {
 protected:
  void ClickOn(const Area& area) { Click(area.x + area.width / 2, area.y + area.height / 2); }

  // On the guest's ROM, with the digits learnt.
  void StartInTheDebugger(const std::string& rom = "debuggee.rom") {
    WriteSettings(SettingsWithRom(ORVEL_GUEST_FOLDER "/" + rom));
    Start();
    Press(MenuButton::Debugger);
    WaitForTab(Tab::Debugger);
    LearnDigits();
  }

  void Answer(const std::string& key, const std::string& number) {
    Keys(key);
    Type(number);
    Keys("Return");
  }

  // Types the sixteen digits into a row of the memory pane, and keeps their looks.
  void LearnDigits() {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    ClickOn(MemoryCells(8, 8, 2));
    WaitForChange(MemoryCells(33, 9, 1), [&] { Type(std::string(kDigits) + "41"); });
    for (int i = 0; i < 16; ++i) {
      digits_[kDigits[i]] = Screen(MemoryCells(8 + i / 2 * 3 + i % 2, 8, 1));
    }
  }

  // The page's fixed text, if it is hexadecimal digits on black.
  std::string Read(const Area& area) const {
    const Picture line = Screen(area);
    std::string text;
    for (int x = 0; x < line.width; x += 8) {
      const Picture cell = line.Crop({x, 0, 8, 16});
      const auto found = std::ranges::find(digits_, cell, &Digits::value_type::second);
      text += found == digits_.end() ? '?' : found->first;
    }
    return text;
  }

  void WaitFor(const Area& area, const std::string& text) {
    WaitUntil(text, [&] { return Read({area.x, area.y, 8 * int(text.size()), 16}) == text; });
  }

  void WaitForColor(const Area& area, uint32_t color) {
    WaitUntil("a mark on a line", [&] { return Screen(area).Count(color) > 0; });
  }

 private:
  using Digits = std::map<char, Picture>;
  Digits digits_;
};

TEST_F(Debugger, StopsStepsEditsAndBreaks) {
  StartInTheDebugger();
  RunMachine();
  StopMachine();

  // To the last cycles of a frame, and a step across its end while the sound stands still.
  Answer("t", "40064");
  WaitFor(kCycle, "000272");
  Keys("F6");
  WaitFor(kCycle, "000000");

  // A breakpoint, and the three kinds of step.
  Answer("g", "fc0100");
  ClickOn(CodeCells(0, 1, 6));
  WaitFor(kFirstBreakpoint, "FC0102");
  WaitForColor(CodeCells(6, 1, 2), kRed);
  const std::string cycleBefore = Read(kCycle);
  Keys("F5");
  WaitUntil("the breakpoint", [&] {
    const std::string cycle = Read(kCycle);
    return cycle != cycleBefore && cycle.find('?') == std::string::npos;
  });
  WaitFor(kPc, "00FC0102");
  WaitForColor(CodeCells(40, 1, 1), kHighlight);
  Keys("F6");
  WaitFor(kPc, "00FC0104");
  Keys("F7");
  WaitFor(kPc, "00FC0108");
  WaitFor(kD0, "00000005");
  Keys("F8");
  WaitFor(kPc, "00FC010A");

  ClickOn(kTimerBBox);
  Keys("F5");
  WaitFor(kPc, "00FC0300");

  // Typing over code: "dc.w    $ABCD".
  Answer("m", "4000");
  Answer("g", "4000");
  Keys("ctrl+Tab");
  Type("abcd");
  WaitFor(CodeCells(17, 0, 4), "ABCD");
}

// The page goes while the machine runs to the interrupt, and comes back at its handler; a STOP
// that nothing ends runs until F12.
TEST_F(Debugger, AStepAtAStopRunsToTheHandlerOfTheInterruptThatEndsIt) {
  StartInTheDebugger("idler.rom");
  Keys("F6 F6 F6 F6 F6");  // the third finds the HBL due, which the mask holds off
  WaitFor(kPc, "00FC0104");
  WaitFor(kCycle, "00000034");
  Keys("F6");
  WaitFor(kPc, "00FC0200");
  WaitFor(kCycle, "00000088");  // the VBL at cycle 80, and 56 to take it

  Keys("F6");
  WaitFor(kPc, "00FC0204");
  Keys("F6");
  WaitUntil("the page to go", [&] { return !ShowsMenuBar(); });
  StopMachine();
  WaitForTab(Tab::Debugger);
  WaitFor(kPc, "00FC0204");
}

// Refused with a word on the prompt, which stays open; the panes stay where they were.
TEST_F(Debugger, AnAddressThatIsNotOneIsRefused) {
  StartInTheDebugger();
  Answer("g", "fc0100");
  Answer("m", "0x4000");
  WaitFor(CodeCells(0, 0, 6), "FC0100");
  WaitFor(MemoryCells(0, 0, 6), "004000");
  for (const char* key : {"g", "m"}) {
    for (const char* text : {"ZZZ", "123456789"}) {
      Answer(key, text);
      WaitForColor(kPrompt, kErrorColor);
      Keys("Escape");
      WaitUntil("the prompt to close", [&] { return Screen(kPrompt).Count(kErrorColor) == 0; });
      WaitFor(CodeCells(0, 0, 6), "FC0100");  // once the prompt's shade has gone too
      WaitFor(MemoryCells(0, 0, 6), "004000");
    }
  }
}

// A count is refused as an address is. A refusal, by Enter or by OK, leaves the keys to the field.
TEST_F(Debugger, ARefusedPromptTakesTheKeysThatMendIt) {
  StartInTheDebugger();
  const auto refuse = [&](const std::string& key, const std::string& text) {
    Answer(key, text);
    WaitForColor(kPrompt, kErrorColor);
  };
  const auto mend = [&](const std::string& keys, const std::string& text) {
    Keys(keys);
    Type(text);
    Keys("Return");
  };
  refuse("g", "ZZZ");
  mend("ctrl+a BackSpace", "fc0200");
  WaitFor(CodeCells(0, 0, 6), "FC0200");

  Keys("m");
  Type("12345678");
  Click(344, 325);  // OK
  WaitForColor(kPrompt, kErrorColor);
  mend("BackSpace BackSpace BackSpace", "0");
  WaitFor(MemoryCells(0, 0, 6), "123450");

  for (const char* text : {"ZZZ", "-99999999999", "0", "40065"}) {
    refuse("t", text);
    Keys("Escape");
    WaitUntil("the prompt to close", [&] { return Screen(kPrompt).Count(kErrorColor) == 0; });
    WaitForTab(Tab::Debugger);
  }
  refuse("t", "ZZZ");
  mend("ctrl+a BackSpace", "40064");
  WaitFor(kCycle, "000272");
}

}  // namespace
