/*
 * Draws the recorder page from the globals of recorder.h and passes button presses to the
 * functions there. The page keeps no state of its own. The controls are drawn before the preview
 * and the status, so what a press changes in the status lines is seen in the same redraw.
 */
#include "frontend/pages/recorder_page.h"

#include <cmath>
#include <string>

#include "frontend/pages/layout.h"
#include "frontend/pages/recorder.h"
#include "platform/sketch.h"
#include "platform/ui.h"
#include "platform/widgets.h"
#include "recorders/screenshot.h"

namespace {

// Two columns: the right one starts at 504 and is 280 wide. The sound area ends at 264 + 126 =
// 390, and the cards of the bottom row start at 406 and reach down to kContentBottom.
constexpr PageArea kPreviewArea = {kMargin, kMargin, 464, 374};
constexpr PageArea kScreenshotArea = {504, kMargin, 280, 112};
constexpr PageArea kMovieArea = {504, 140, 280, 112};
constexpr PageArea kSoundArea = {504, 264, 280, 126};
constexpr PageArea kStatusArea = {kMargin, 406, 464, kContentBottom - 406};
constexpr PageArea kHelpCard = {504, 406, 280, kContentBottom - 406};

// Shared by the picture and sound formats, so their choices line up from area to area.
constexpr float kFirstChoiceX = 130;
constexpr float kSecondChoiceX = 206;

constexpr const char* kHelpText =
    "The preview is the last frame before the machine stopped. A recording goes on while the "
    "machine runs, until you stop it here or quit. Files go into the folders \"shot\" and "
    "\"sound\".";

bool WideButton(const char* label) {
  return ImGui::Button(label, ImVec2(ImGui::GetContentRegionAvail().x, kButtonHeight));
}

bool RecordButton(bool recording) {
  // ImGui takes a button's identity from the part after "###" alone, so it stays the same button
  // when its label changes.
  return WideButton(recording ? "Stop Recording###record" : "Start Recording###record");
}

void DrawPreview() {
  // The caption doubles as the area's title, so the outcome of a save appears above the picture,
  // in the error colour if it failed.
  const StatusLine& caption = g_recorderStatus.screenshot;
  const AreaScope area = AreaScope::Section(caption.text.c_str(), kPreviewArea,
                                            caption.isError ? kColorError : kColorText);
  const ImVec2 room = ImGui::GetContentRegionAvail();
  Widget_Well(room);
  // Rounded down to whole pixels: 9 spare pixels put the picture 4 in, not 4.5. The height is
  // added to the cursor's, because the room starts below the title.
  ImGui::SetCursorPosX(std::floor((room.x - kShotWidth) / 2));
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::floor((room.y - kShotHeight) / 2));
  Ui_Image(Screenshot_Pixels(), kShotWidth, kShotHeight);
}

// The second choice stands for the opposite of firstValue. For the picture format, "TGA" is false
// and "GIF" is true, as g_screenshotGif means.
void DrawFormatChoice(const char* label, bool& variable, const char* first, bool firstValue,
                      const char* second) {
  Layout_GroupLabel(label);
  ImGui::SameLine(kFirstChoiceX);
  Layout_Choice(first, variable, firstValue);
  ImGui::SameLine(kSecondChoiceX);
  Layout_Choice(second, variable, !firstValue);
}

void DrawScreenshotControls() {
  const AreaScope area = AreaScope::Section("Screen Shot :", kScreenshotArea);
  DrawFormatChoice("Picture Format :", g_screenshotGif, "TGA", false, "GIF");
  // Comes after the format choice, so a save uses the format that is shown.
  if (WideButton("Save Screenshot")) RecorderPage_SaveScreenshot();
}

void DrawMovieControls() {
  const AreaScope area = AreaScope::Section("Movie Recorder :", kMovieArea);
  // Covers the rest of the area, the record button included.
  const DisabledScope disabled;
  Layout_DisabledCheckBox("Include sound");
  if (RecordButton(g_movieRecording)) RecorderPage_ToggleMovie();
}

void DrawSoundControls() {
  const AreaScope area = AreaScope::Section("Sound Recorder", kSoundArea);
  DrawFormatChoice("Sound Format", g_recordWav, "WAV", true, "YM");
  Layout_CheckBox("Wait YM write", g_waitYmWrite);
  Widget_Tooltip("A YM recording begins with the first frame in which the sound chip is heard.");
  // One button starts and stops: RecorderPage_ToggleSound decides by the same flag that picks the
  // label.
  if (RecordButton(g_soundRecording)) RecorderPage_ToggleSound();
}

// Centred in its room. A failure names its reason and its file, which may take two lines.
void DrawStatusText(const StatusLine& line, ImVec2 at, ImVec2 room) {
  // Wrapped before it is measured, so the height counts the lines really drawn. In a room 41 high,
  // text 26 high starts 7 down, from 15 / 2 rounded down.
  const std::string lines = Widget_WrapAtSpaces(line.text, room.x);
  const float height = ImGui::CalcTextSize(lines.c_str()).y;
  ImGui::SetCursorPos(ImVec2(at.x, at.y + std::floor((room.y - height) / 2)));
  ImGui::PushStyleColor(ImGuiCol_Text, line.isError ? kColorError : kColorBrightText);
  // Drawn unformatted, so a percent sign in a file name is shown as it is.
  ImGui::TextUnformatted(lines.c_str());
  ImGui::PopStyleColor();
}

// A strip with a lamp, which is red while recording, and the line beside it.
void DrawStatusLine(const char* label, const StatusLine& line, bool recording) {
  constexpr float kHeight = 41;
  constexpr float kLampSize = 11;
  // (41 - 11) / 2 = 15, so the lamp spans 15 to 26 and sits midway in the strip.
  const ImVec2 kLamp(14, (kHeight - kLampSize) / 2);
  constexpr float kLabelX = 34;
  constexpr float kTextX = 92;
  constexpr float kTextY = 13;
  constexpr float kTextRightMargin = 10;

  const float top = ImGui::GetCursorPosY();
  const ImVec2 size(ImGui::GetContentRegionAvail().x, kHeight);
  Widget_Well(size);
  Sketch().Box(kLamp, ImVec2(kLamp.x + kLampSize, kLamp.y + kLampSize),
               recording ? kColorError : kColorControl, kLampSize / 2);
  ImGui::SetCursorPos(ImVec2(kLabelX, top + kTextY));
  Layout_GroupLabel(label);
  // The text gets what the label and the right margin leave: a strip 440 wide gives 440 - 92 - 10
  // = 338.
  DrawStatusText(line, ImVec2(kTextX, top), ImVec2(size.x - kTextX - kTextRightMargin, kHeight));
  // The label and the text have moved the cursor. Going back to the top and claiming the strip's
  // full size puts the next strip right below, however many lines the text took.
  ImGui::SetCursorPosY(top);
  ImGui::Dummy(size);
}

void DrawStatus() {
  const AreaScope area = AreaScope::Section("Recording Status :", kStatusArea);
  DrawStatusLine("Movie", g_recorderStatus.movie, g_movieRecording);
  // The lamp follows the flag and not the text, so it goes out at a stop while the line still
  // tells the outcome.
  DrawStatusLine("Sound", g_recorderStatus.sound, g_soundRecording);
}

void DrawHelp() {
  const AreaScope card = AreaScope::Card("help", kHelpCard);
  ImGui::PushStyleColor(ImGuiCol_Text, kColorDimText);
  ImGui::TextWrapped("%s", kHelpText);
  ImGui::PopStyleColor();
}

}  // namespace

void RecorderPage_Open() { RecorderPage_ResetStatus(); }

void RecorderPage_DialogProc() {
  DrawScreenshotControls();
  DrawMovieControls();
  DrawSoundControls();
  DrawPreview();
  DrawStatus();
  DrawHelp();
}
