/*
 * Drives a small ImGui page with made-up events and checks key order, undo, redrawing, tooltips,
 * long lists and fonts. Tests queue events or change the page's fields, then call Serve, which
 * draws and pumps until no redraw is due soon. Tests that click call Serve once beforehand, so
 * that the page has been laid out when the clicks arrive.
 */
#include "platform/ui.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/list_view.h"
#include "platform/message_box.h"
#include "platform/theme.h"
#include "platform/unseen_window.h"
#include "platform/widgets.h"

namespace {

// The base class opens the window before this constructor runs and closes it after this
// destructor, so the interface lives entirely within the window's life.
class Ui : public UnseenWindow {
 protected:
  Ui() {
    Ui_Create(800, 600);
    Ui_SetShown(true);
  }
  ~Ui() override { Ui_Destroy(); }

  // Runs a page with two buttons and a field, which notes all it gets, until the events are used
  // up.
  std::string Serve() {
    do {
      Ui_Update([this] { DrawPage(); });
      Window_PumpEvents();
    } while (Ui_TimeToRedraw().count() < 100);
    // Empties the notes, so the next call returns only what came after this one.
    return std::exchange(notes_, {});
  }

  void DrawPage() {
    ++frames_;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({800, 600});
    ImGui::Begin("Page", nullptr, ImGuiWindowFlags_NoDecoration);
    if (ImGui::Button("Note", {100, 100})) notes_ += '+';
    // The answer is needed before the frame can go on, so the box runs its own frames inside this
    // one.
    if (ImGui::Button("Ask", {100, 100})) notes_ += MessageBox_Ask("Test", "Well?") ? 'y' : 'n';
    ImGui::InputText("Field", field_.data(), field_.size());
    ImGui::TextUnformatted(caption_);
    if (listRows_ > 0) {
      constexpr ListColumn kColumns[] = {{"Name"}};
      ListView_Draw({.id = "list",
                     .size = {400, 200},
                     .columns = kColumns,
                     .rowCount = listRows_,
                     .drawCell = [](int row, int) { Widget_Text("row " + std::to_string(row)); }});
    }
    if (!longText_.empty()) {
      Widget_Text(longText_);
      longTextAt_ = ImGui::GetItemRectMin();
    }
    if (const auto press = Ui_KeyPress()) {
      // Ctrl+Tab is noted as ^, other keys as the character with the key's value.
      notes_ += press->key == Key::Tab && press->ctrl ? '^' : static_cast<char>(press->key);
    }
    ImGui::End();
  }

  const char* caption_ = "";
  std::string longText_;
  int listRows_ = 0;
  ImVec2 longTextAt_;
  std::array<char, 16> field_{};
  std::string notes_;
  int frames_ = 0;
};

TEST_F(Ui, ABurstArrivesInOrderAndABoxInsideThePageTakesItsOwnKeys) {
  Serve();
  Tap(SDL_SCANCODE_G);
  Tap(SDL_SCANCODE_G);
  Click(50, 50);
  Click(50, 50);
  Click(50, 150);
  Tap(SDL_SCANCODE_X);
  Tap(SDL_SCANCODE_Y);
  Tap(SDL_SCANCODE_TAB, KMOD_LCTRL);
  Click(50, 150);
  Tap(SDL_SCANCODE_ESCAPE);
  Tap(SDL_SCANCODE_7);
  // Two keys and two clicks on Note give GG++. The first box swallows X and takes Y as yes;
  // Ctrl+Tab then reaches the page. The second box takes Escape as no, and 7 is the page's again.
  EXPECT_EQ(Serve(), "GG++y^n7");
}

TEST_F(Ui, UndoCannotCorruptAFieldThatItsOwnerHasEmptied) {
  const auto enter = [this](const char* text) {
    Click(50, 235);
    Tap(SDL_SCANCODE_Z, KMOD_LCTRL);
    // Both events of the tap carry Ctrl, so without this release the typing would seem to come
    // with Ctrl held down.
    SendKey(SDL_SCANCODE_LCTRL, /*down=*/false);
    Type(text);
    Tap(SDL_SCANCODE_RETURN);
    Serve();
    // Empties the buffer without telling ImGui, whose undo history may still describe the old text
    // when the next round sends Ctrl+Z.
    return std::string(std::exchange(field_, {}).data());
  };
  Serve();
  EXPECT_EQ(enter("a"), "a");
  EXPECT_EQ(enter("b"), "b");
}

TEST_F(Ui, NothingIsRedrawnUnlessAskedFor) {
  Serve();
  frames_ = 0;
  Serve();
  // Serve calls Ui_Update at least once, so zero frames means that Ui_Update itself left out the
  // drawing.
  EXPECT_EQ(frames_, 0);
  Ui_RequestRedraw(std::chrono::milliseconds(1));
  Serve();
  EXPECT_GT(frames_, 0);
}

TEST_F(Ui, RepaintingWhatChangedGivesThePictureOfAFullRepaint) {
  const auto pixels = [] {
    std::vector<Uint32> screen(800 * 600);
    SDL_RenderReadPixels(Window_Renderer(), nullptr, SDL_PIXELFORMAT_XRGB8888, screen.data(),
                         800 * sizeof(Uint32));
    return screen;
  };
  Serve();
  const std::vector<Uint32> before = pixels();
  // The short caption comes second, so remains of the longer, taller one would show.
  for (const char* caption : {"A long caption\nin two lines", "Short"}) {
    caption_ = caption;
    Click(50, 50);
    Serve();
  }
  const std::vector<Uint32> after = pixels();
  // Forces a full repaint of the same content, to compare with the picture built up by partial
  // ones.
  Ui_Invalidate();
  Serve();
  // Without a visible change, the comparison below would prove nothing.
  EXPECT_TRUE(after != before);
  EXPECT_TRUE(after == pixels());
}

// A list of 5,000 names that cannot show on one line, hovered: its tooltip must still be drawn.
TEST_F(Ui, ALineOfAnyLengthAndItsTooltipCanBeDrawn) {
  for (int i = 0; i < 5000; ++i) longText_ += "junk-" + std::to_string(i) + ".bin, ";
  Serve();
  SDL_Event event{};
  event.motion.type = SDL_MOUSEMOTION;
  // The last Serve noted where the text begins; this point lies just inside it.
  event.motion.x = static_cast<int>(longTextAt_.x) + 20;
  event.motion.y = static_cast<int>(longTextAt_.y) + 5;
  SDL_PushEvent(&event);
  Serve();
  const ImDrawData& drawn = *ImGui::GetDrawData();
  ASSERT_EQ(drawn.CmdListsCount, 2);  // the page and the tooltip
  const ImDrawList& tooltip = *drawn.CmdLists[1];
  // A visible letter takes four vertices, so the tooltip shows between 1,000 and 2,000 letters of
  // a text that has 73,890 characters.
  EXPECT_GT(tooltip.VtxBuffer.Size, 4 * 1000);
  EXPECT_LT(tooltip.VtxBuffer.Size, 4 * 2000);
}

// The disk manager's lists, the ROM list and the file chooser are such lists.
TEST_F(Ui, AListDrawsOnlyTheRowsInView) {
  listRows_ = 10;
  Serve();
  const int fewRows = ImGui::GetDrawData()->TotalVtxCount;
  listRows_ = 1'000'000;
  // A new row count alone causes no redraw.
  Ui_RequestRedraw();
  Serve();
  EXPECT_LT(ImGui::GetDrawData()->TotalVtxCount, fewRows + 1000);
}

TEST_F(Ui, FontsCoverFileNamesAndKeepToTheGrid) {
  for (const char16_t letter : std::u16string(u"éŐßΩжЇ")) {
    // The ordinary lookup would return a substitute glyph and hide a missing letter.
    EXPECT_NE(Theme_Font(Font::Body)->FindGlyphNoFallback(letter), nullptr) << int{letter};
  }
  const ImFont& fixed = *Theme_Font(Font::Fixed);
  // The longer line has five characters, narrow, wide and accented, and each must fill one cell; é
  // is two bytes but one cell. The line break adds the second row.
  const ImVec2 size = fixed.CalcTextSizeA(fixed.FontSize, 1000, 0, "iW. é\n0");
  EXPECT_EQ(size.x, 5 * kCellWidth);
  EXPECT_EQ(size.y, 2 * kCellHeight);
}

}  // namespace
