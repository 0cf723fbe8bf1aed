/*
 * Draws the options page as four framed areas and applies what the user presses during the same
 * redraw. The widgets read their values from global settings each time, so a change made elsewhere
 * shows up by itself. A plain setting is stored here and reported to Settings_Chosen; the RAM
 * size, the frame skip and the texture mode go through options.h, because more has to happen than
 * the store. The areas are drawn in an order that matters: a machine type picked in one decides
 * what is enabled in the next.
 */
#include "frontend/pages/options_page.h"

#include <string>

#include "frontend/display.h"
#include "frontend/frame_end.h"
#include "frontend/input.h"
#include "frontend/pages/layout.h"
#include "frontend/pages/options.h"
#include "frontend/pages/rom_list_pane.h"
#include "frontend/settings.h"
#include "hardware/sound_mix.h"
#include "machine/machine.h"
#include "platform/widgets.h"

namespace {

// The upper areas share one height, 276. The emulation area ends at 304 + 264 = 568, which leaves
// a gap of 24 before the sound area. The ROM list takes its height from its own top, so a new top
// has to be changed in both places.
constexpr PageArea kGraphicArea = {kMargin, kMargin, 264, 276};
constexpr PageArea kEmulationArea = {304, kMargin, 264, 276};
constexpr PageArea kSoundArea = {592, kMargin, 192, 276};
constexpr PageArea kRomListArea = {kMargin, 302, kContentWidth, kContentBottom - 302};

// Also halved for the row of RAM sizes, so a change moves those buttons too.
constexpr float kSecondColumn = 138;
constexpr float kDropDownWidth = 126;
constexpr float kNumberWidth = 68;
constexpr float kGroupGap = 8;

// A name's position is the value that g_ramSizeIndex holds and Options_SetRamSize takes, so the
// order must stay: index 2 is "2MB".
constexpr const char* kRamSizeNames[] = {"512K", "1MB", "2MB", "4MB"};

// A setting that the user sets here is saved at Quit, even in place of a value that start-up did
// not take and that the file would otherwise keep.
template <typename T>
void SettingChoice(const char* label, T& setting, T value) {
  // A press counts even when the setting already has this value, as that is how the user confirms
  // it.
  if (!Layout_RadioButton(label, setting == value)) return;
  setting = value;
  Settings_Chosen(setting);
}

void SettingCheckBox(const char* label, bool& setting) {
  // The check box writes the setting itself through the reference, so only the report is left to
  // do.
  if (Layout_CheckBox(label, setting)) Settings_Chosen(setting);
}

void NextGroup(const char* label) {
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + kGroupGap);
  Layout_GroupLabel(label);
}

// The desktop decides these, so there is nothing to choose from.
void DrawDisplayChoices() {
  Layout_GroupLabel("Graphics Card");
  ImGui::SameLine(kSecondColumn);
  Layout_GroupLabel("Refresh Rate");
  ImGui::PushItemWidth(kDropDownWidth);
  // ImGui wants EndCombo only when BeginCombo returned true. Nothing is added in between, so the
  // list opens empty.
  if (ImGui::BeginCombo("##card", "")) ImGui::EndCombo();
  ImGui::SameLine(kSecondColumn);
  if (ImGui::BeginCombo("##rate", "")) ImGui::EndCombo();
  ImGui::PopItemWidth();
}

void DrawSyncModes() {
  NextGroup("Sync Mode");
  SettingChoice("None", g_syncMode, SyncMode::None);
  SettingChoice("ST Screen Freq.", g_syncMode, SyncMode::StScreenFrequency);
  SettingChoice("PC Vertical Blank", g_syncMode, SyncMode::PcVerticalBlank);
}

void DrawFrameSkip() {
  // The sync modes are drawn first, so a mode chosen in this redraw already counts here. In the
  // other modes the field is blank, but g_frameSkip keeps its value.
  const bool applies = g_syncMode == SyncMode::PcVerticalBlank;
  const DisabledScope disabled(!applies);
  std::string number = applies ? std::to_string(g_frameSkip) : "";
  ImGui::SetNextItemWidth(kNumberWidth);
  // InputText takes a writable buffer and its size with the closing null: "3" is passed as 2
  // bytes.
  ImGui::InputText("##skip", number.data(), number.size() + 1, ImGuiInputTextFlags_ReadOnly);
  ImGui::SameLine();
  // Options_StepFrameSkip keeps the number between 0 and kMaxFrameSkip, so the arrows need no
  // limit of their own. The field above shows the new number at the next redraw.
  if (ImGui::ArrowButton("more", ImGuiDir_Up)) Options_StepFrameSkip(+1);
  ImGui::SameLine();
  if (ImGui::ArrowButton("less", ImGuiDir_Down)) Options_StepFrameSkip(-1);
}

void DrawTextureOptions() {
  {
    // The braces end this scope before the filtering check box, which has a condition of its own.
    const DisabledScope disabled(!g_texturesUsable || g_textureForced);
    // A copy, so that Options_SetUseTexture does the store, the report and the warning together.
    bool use = g_useTexture;
    if (Layout_CheckBox("Use Hardware Texture", use)) Options_SetUseTexture(use);
  }
  const DisabledScope disabled(!g_linearFilterAllowed);
  SettingCheckBox("Vertical linear filtering", g_useTextureFiltering);
}

void DrawGraphicOptions() {
  const AreaScope area = AreaScope::Section("Graphic Options :", kGraphicArea);
  DrawDisplayChoices();
  // The sync modes and the frame skip both start from this height, which puts their labels side by
  // side.
  const float secondRow = ImGui::GetCursorPosY();
  DrawSyncModes();

  NextGroup("Graphical quality");
  DrawTextureOptions();
  Layout_DisabledCheckBox("Scan Lines");

  ImGui::SetCursorPos(ImVec2(kSecondColumn, secondRow));
  // Within a group ImGui starts each new line at the group's left edge. Without it, the lines
  // after the first would fall back to the left column.
  ImGui::BeginGroup();
  NextGroup("Frame Skip");
  DrawFrameSkip();
  ImGui::EndGroup();
}

void DrawRamSizes() {
  for (uint32_t index = 0; index < std::size(kRamSizeNames); ++index) {
    // Index 1, 2 and 3 land at 69, 138 and 207. The first button skips the call, or it would join
    // the line of the group label.
    if (index > 0) ImGui::SameLine(index * kSecondColumn / 2);
    if (Layout_RadioButton(kRamSizeNames[index], g_ramSizeIndex == index)) {
      Options_SetRamSize(index);
    }
  }
}

// At the end of a group label's line. The system in the machine looked for its type and RAM as it
// started, and a cold reset starts it afresh with those chosen by then.
void DrawColdResetNote() {
  if (!g_ranSinceColdReset) return;
  constexpr const char* kNote = "after a cold reset (Shift+F11)";
  // Right-aligned: the note starts its own width before the right edge of the content.
  ImGui::SameLine(ImGui::GetContentRegionMax().x - ImGui::CalcTextSize(kNote).x);
  Widget_Text(kNote, kColorWarning);
  Widget_Tooltip(
      "The running system looked for the machine type and the RAM size as it started, and sees "
      "another from its next cold reset (Shift+F11).");
}

void DrawDriveSides() {
  {
    const DisabledScope disabled;
    // The results of both buttons are ignored, so the display stays on double sided.
    Layout_RadioButton("Single Sided", false);
  }
  ImGui::SameLine(kSecondColumn);
  Layout_RadioButton("Double Sided", true);
}

void DrawEmulationOptions() {
  const AreaScope area = AreaScope::Section("Emulation Options :", kEmulationArea);
  Layout_GroupLabel("Machine");
  DrawColdResetNote();
  SettingChoice("STFM", g_machineType, kMachineStf);
  ImGui::SameLine(kSecondColumn);
  SettingChoice("STE", g_machineType, kMachineSte);

  NextGroup("RAM Size");
  DrawColdResetNote();
  DrawRamSizes();

  NextGroup("Disk Drive");
  DrawDriveSides();

  NextGroup("Drive Speed");
  SettingChoice("Real Time", g_fastDisk, false);
  ImGui::SameLine(kSecondColumn);
  SettingChoice("Ultra Fast", g_fastDisk, true);

  NextGroup("Joystick");
  // Lasts to the end of the function, so a widget added below would be disabled along with the
  // joystick. It is destroyed before the area, which was declared first.
  const DisabledScope disabled(!g_joystickPresent);
  SettingCheckBox("Use PC Joystick", g_useJoystick);
}

void DrawSoundOptions() {
  const AreaScope area = AreaScope::Section("Sound Options :", kSoundArea);
  Layout_GroupLabel("Enable Sound");
  SettingCheckBox("YM2149", g_ymSoundEnabled);
  {
    // The DAC can be switched only while the STE is chosen. Its setting is left alone when the
    // STFM is picked, and counts again on return.
    const DisabledScope disabled(g_machineType != kMachineSte);
    SettingCheckBox("STE DAC", g_dacSoundEnabled);
  }
  SettingCheckBox("Disk Drive", g_diskSoundEnabled);

  NextGroup("Sound Quality");
  SettingCheckBox("Low Pass filter", g_lowPassEnabled);

  NextGroup("Debug / Profiling");
  SettingCheckBox("Enable profiling", g_profileEnabled);
  SettingCheckBox("Sound visual debug", g_soundDebugEnabled);
}

}  // namespace

void OptionsPage_Open() { RomListPane_Open(); }

void OptionsPage_DialogProc() {
  DrawGraphicOptions();
  DrawEmulationOptions();
  DrawSoundOptions();
  RomListPane_Draw(kRomListArea);
}
