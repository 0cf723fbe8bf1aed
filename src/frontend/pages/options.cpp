#include "frontend/pages/options.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "common/byte_order.h"
#include "common/text.h"
#include "frontend/absent_files.h"
#include "frontend/display.h"
#include "frontend/rom_image_list.h"
#include "machine/machine.h"
#include "machine/tos.h"
#include "platform/folder_listing.h"
#include "platform/message_box.h"

std::string g_optionsError;

namespace {

// Fields of the TOS header. The version and the date are in BCD.
constexpr size_t kVersionOffset = 2;  // major, minor
constexpr size_t kMonthOffset = 0x18;
constexpr size_t kDayOffset = 0x19;
constexpr size_t kYearOffset = 0x1A;           // a word
constexpr size_t kConfigurationOffset = 0x1C;  // a word: the country, above the PAL bit
constexpr uint16_t kConfigurationPal = 1;

// By RomImageKind.
constexpr const char* kKindNames[] = {"TOS ROM", "Diagnostic", "Application"};

constexpr const char* kCountryNames[] = {"USA",
                                         "Germany",
                                         "France",
                                         "United Kingdom",
                                         "Spain",
                                         "Italy",
                                         "Sweden",
                                         "Switzerland - French)",
                                         "Switzerland - German)",
                                         "Turkey",
                                         "Finland",
                                         "Norway",
                                         "Denmark",
                                         "Saudi Arabia",
                                         "Holland",
                                         "Czechoslovakia",
                                         "Hungary"};

std::string CountryText(uint16_t configuration) {
  const size_t code = configuration >> 1;
  const std::string country =
      code < std::size(kCountryNames) ? kCountryNames[code] : std::to_string(code);
  return country + (configuration & kConfigurationPal ? " (PAL)" : " (NTSC)");
}

// The files that Add left out for one reason: the first few by name, the others counted.
struct LeftOut {
  std::string names;
  int unnamed = 0;

  std::string Text() const {
    if (names.empty()) return Text_Format("%d file%s", unnamed, unnamed == 1 ? "" : "s");
    return unnamed == 0 ? names : Text_Format("%s and %d more", names.c_str(), unnamed);
  }
};

// About a screenful of names in the error line's tooltip, however many files were chosen.
constexpr size_t kMaxNamedBytes = 1000;

// By TosLoadError.
constexpr const char* kTosLoadErrors[] = {"", "the file cannot be read.", "the image is too large.",
                                          "the image is too short.",
                                          "its base address is not in the ROM area."};

// The whole path when it has no name after its last slash.
std::string FileName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename();
  return name.empty() ? path : name;
}

RomListRow MakeRow(int id) {
  const RomImageKind kind = *g_romImageList.GetKind(id);
  const std::string name = FileName(g_romImageList.GetPath(id));
  const char* type = kKindNames[static_cast<int>(kind)];
  const char* active = g_romImageList.IsActive(id) ? "Yes" : "";
  if (kind != RomImageKind::Tos) return {id, {name, type, "$FA0000", "", "", "", active}};

  const RomImageHeader& header = *g_romImageList.GetHeader(id);
  return {id,
          {name, type, Text_Format("$%X", ReadBe32(header, kTosBaseAddressOffset)),
           Text_Format("%X.%02X", header[kVersionOffset], header[kVersionOffset + 1]),
           Text_Format("%X/%X/%X%X", header[kDayOffset], header[kMonthOffset], header[kYearOffset],
                       header[kYearOffset + 1]),
           CountryText(ReadBe16(header, kConfigurationOffset)), active}};
}

// An image that the settings name and that could not be read at start-up.
RomListRow MakeAbsentRow(const AbsentRomEntry& entry) {
  const char* state = AbsentFiles_IsMissing(entry.path) ? "Missing" : "Unreadable";
  return {entry.id, {FileName(entry.path), state, "", "", "", "", ""}, /*absent=*/true};
}

void SayUnableToLoad(const std::string& path, const std::string& reason) {
  g_optionsError = Text_Format("Unable to load %s: %s", FileName(path).c_str(), reason.c_str());
}

// What start-up found missing is told until the list is first changed.
void ClearError() {
  g_optionsError.clear();
  g_absentFiles.romReport.clear();
}

}  // namespace

void Options_SetRamSize(uint32_t index) {
  g_ramSizeIndex = index;
  Machine_SetRamSize(index);
}

void Options_StepFrameSkip(int step) {
  g_frameSkip = std::clamp(g_frameSkip + step, 0, kMaxFrameSkip);
}

void Options_SetUseTexture(bool use) {
  g_useTexture = use;
  if (!use) return;
  MessageBox_Show("Performance Warning",
                  "Be aware: You may encounter some speed problem by setting this mode");
}

void Options_AddRomImages(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  std::array<LeftOut, kRomImageRefusals> leftOut;  // by reason
  size_t namedBytes = 0;
  for (const std::string& path : paths) {
    if (g_romImageList.Add(path) != RomImageList::kNoImage) continue;
    LeftOut& files = leftOut[static_cast<int>(g_romImageList.Check(path))];
    if (namedBytes >= kMaxNamedBytes) {
      ++files.unnamed;
      continue;
    }
    const std::string name = FileName(path);
    files.names += (files.names.empty() ? "" : ", ") + name;
    namedBytes += name.size() + 2;  // and the comma after it
  }
  ClearError();
  for (size_t reason = 0; reason < leftOut.size(); ++reason) {
    if (leftOut[reason].names.empty() && leftOut[reason].unnamed == 0) continue;
    if (!g_optionsError.empty()) g_optionsError += ' ';
    g_optionsError += Text_Format("%s, not added: %s.",
                                  RomImage_RefusalReason(static_cast<RomImageRefusal>(reason)),
                                  leftOut[reason].Text().c_str());
  }
}

void Options_SetActiveRomImage(int id) {
  if (const AbsentRomEntry* absent = AbsentFiles_FindRom(id)) {
    ClearError();
    const char* unreadable = kTosLoadErrors[static_cast<int>(TosLoadError::Unreadable)];
    return SayUnableToLoad(absent->path, AbsentFiles_Reason(absent->path, unreadable));
  }
  const std::optional<RomImageKind> kind = g_romImageList.GetKind(id);
  if (!kind) return;
  ClearError();
  TosLoadError error = TosLoadError::None;
  if (kind == RomImageKind::Tos) {
    // A refused image changes nothing in the ROM area, so the TOS that was there is still usable.
    const bool wasLoaded = g_tosLoaded;
    error = Tos_LoadImage(g_romImageList.GetPath(id));
    if (error != TosLoadError::None) {
      g_tosLoaded = wasLoaded;
      SayUnableToLoad(g_romImageList.GetPath(id), kTosLoadErrors[static_cast<int>(error)]);
    }
  }
  Emu_Reset(/*cold=*/true);
  if (error == TosLoadError::None) g_romImageList.ToggleActive(id);
}

void Options_DeleteRomImage(int id) {
  if (!g_romImageList.GetKind(id) && !AbsentFiles_FindRom(id)) return;
  ClearError();
  g_romImageList.Remove(id);
  AbsentFiles_ForgetRom(id);
}

std::vector<RomListRow> Options_RomListRows() {
  std::vector<RomListRow> rows;
  for (int index = g_romImageList.Count() - 1; index >= 0; --index) {
    rows.push_back(MakeRow(g_romImageList.IdAt(index)));
  }
  for (const AbsentRomEntry& entry : AbsentFiles_Roms()) rows.push_back(MakeAbsentRow(entry));
  std::ranges::stable_sort(rows, [](const RomListRow& a, const RomListRow& b) {
    return Folder_NameLess(a.cells.front(), b.cells.front());
  });
  return rows;
}
