/*
 * Draws the debugger's page in an ImGui context without a window and counts the memory reads of
 * each redraw. The fixture routes the CPU's word reads to a handler that adds to a counter; a
 * redraw clears it, feeds in one mouse state, draws one frame and returns the count. The redraws
 * build on one another, since a press or a drag shows only against the mouse state of the frame
 * before.
 */
#include "debugger/debugger_page.h"

#include <imgui.h>

#include "debugger/memory_editor.h"
#include "debugger_fixture.h"
#include "platform/theme.h"

namespace {

int g_reads = 0;

uint16_t CountRead(uint32_t /*address*/, const ReadRegion& /*region*/, int32_t /*cycle*/) {
  ++g_reads;
  return kNop;
}

// The page without a window, over a memory map that is one device which counts its reads.
class DebuggerPage : public testing::Test {
 protected:
  DebuggerPage() {
    g_cpu.supervisor.readWord = regions_;
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = {kPageWidth, kPageHeight};
    Theme_LoadFonts(*io.Fonts, 1);
    io.Fonts->Build();
  }
  ~DebuggerPage() override { ImGui::DestroyContext(); }

  // Gives the number of reads that the redraw made.
  static int Redraw(ImVec2 mouse, bool buttonDown) {
    g_reads = 0;
    ImGui::GetIO().MousePos = mouse;
    ImGui::GetIO().MouseDown[ImGuiMouseButton_Left] = buttonDown;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({kPageWidth, kPageHeight});
    ImGui::Begin("page", nullptr, ImGuiWindowFlags_NoDecoration);
    Debugger_DialogProc();
    ImGui::End();
    ImGui::Render();
    return g_reads;
  }

  ReadRegion regions_[2] = {{0, kAddressMask, CountRead}, {}};
};

TEST_F(DebuggerPage, ReadsMemoryForAClickOrADragButNotForARedraw) {
  const ImVec2 byte(600, 400);
  const ImVec2 byteBelow(byte.x, byte.y + kCellHeight);
  Debugger_Open();
  EXPECT_EQ(Redraw(byteBelow, false), 0);
  EXPECT_EQ(Redraw(byte, false), 0);

  EXPECT_GT(Redraw(byte, true), 0);
  const uint32_t clicked = g_memoryCursor;
  EXPECT_EQ(Redraw(byte, true), 0);

  // With the button still held, one cell height down is a drag: the cursor moves on by one row of
  // kMemoryColumns.
  EXPECT_EQ(Redraw(byteBelow, true), kMemoryViewSize);
  EXPECT_EQ(g_memoryCursor, clicked + kMemoryColumns);
  EXPECT_EQ(Redraw(byteBelow, false), 0);
}

}  // namespace
