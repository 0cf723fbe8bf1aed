#include "frontend/pages/options.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <utility>

#include "common/byte_order.h"
#include "common/file.h"
#include "common/text.h"
#include "frontend/absent_files.h"
#include "frontend/display.h"
#include "frontend/rom_image_list.h"
#include "frontend/settings.h"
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

// Why Set Active did not load a TOS image, by RomImageRefusal: a listed file may have changed since
// it was added.
constexpr const char* kUnableToLoadReasons[kRomImageRefusals] = {
    "",
    "",
    "the path is too long.",
    "the file cannot be read.",
    "it is not a TOS image.",
    "the image is too large.",
    "the image is too short.",
    "its base address is not in the ROM area."};

// By TosLoadError, for a file that changed between the check and the load.
constexpr RomImageRefusal kLoadRefusals[] = {RomImageRefusal::None, RomImageRefusal::Unreadable,
                                             RomImageRefusal::TooLarge, RomImageRefusal::TooShort,
                                             RomImageRefusal::Unmappable};

std::string UnableToLoadReason(const std::string& path, RomImageRefusal refusal) {
  const char* reason = kUnableToLoadReasons[static_cast<int>(refusal)];
  return refusal == RomImageRefusal::Unreadable ? AbsentFiles_Reason(path, reason) : reason;
}

// Checks the image first, so that one that is refused leaves the ROM area as it was.
RomImageRefusal LoadTos(const std::string& path) {
  const RomImageRefusal refusal = RomImage_Check(path);
  if (refusal != RomImageRefusal::None) return refusal;
  return kLoadRefusals[static_cast<int>(Tos_LoadImage(path))];
}

// Add's reason for a file that it leaves out: for one that cannot be read, the system's.
std::string LeftOutReason(const std::string& path, RomImageRefusal refusal) {
  const std::string why = refusal == RomImageRefusal::Unreadable ? File_WhyUnreadable(path) : "";
  return why.empty() ? RomImage_RefusalReason(refusal) : why;
}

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
  AbsentFiles_ClearReport(ReportPage::Options);
}

}  // namespace

std::string Options_ErrorLine() {
  return g_optionsError.empty() ? AbsentFiles_Report(ReportPage::Options) : g_optionsError;
}

void Options_SetRamSize(uint32_t index) {
  g_ramSizeIndex = index;
  Settings_Chosen(g_ramSizeIndex);
  Machine_SetRamSize(index);
}

void Options_StepFrameSkip(int step) {
  g_frameSkip = std::clamp(g_frameSkip + step, 0, kMaxFrameSkip);
  Settings_Chosen(g_frameSkip);
}

void Options_SetUseTexture(bool use) {
  g_useTexture = use;
  Settings_Chosen(g_useTexture);
  if (!use) return;
  MessageBox_Show("Performance Warning",
                  "Be aware: You may encounter some speed problem by setting this mode");
}

void Options_AddRomImages(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  std::map<std::pair<RomImageRefusal, std::string>, LeftOut> leftOut;  // by reason
  size_t namedBytes = 0;
  for (const std::string& path : paths) {
    if (g_romImageList.Add(path) != RomImageList::kNoImage) {
      Settings_Chosen(g_romImageList);
      continue;
    }
    const RomImageRefusal refusal = g_romImageList.Check(path);
    LeftOut& files = leftOut[{refusal, LeftOutReason(path, refusal)}];
    if (namedBytes >= kMaxNamedBytes) {
      ++files.unnamed;
      continue;
    }
    const std::string name = FileName(path);
    files.names += (files.names.empty() ? "" : ", ") + name;
    namedBytes += name.size() + 2;  // and the comma after it
  }
  ClearError();
  for (const auto& [reason, files] : leftOut) {
    if (!g_optionsError.empty()) g_optionsError += ' ';
    g_optionsError +=
        Text_Format("%s, not added: %s.", reason.second.c_str(), files.Text().c_str());
  }
}

void Options_SetActiveRomImage(int id) {
  if (const AbsentRomEntry* absent = AbsentFiles_FindRom(id)) {
    ClearError();
    return SayUnableToLoad(absent->path,
                           UnableToLoadReason(absent->path, RomImageRefusal::Unreadable));
  }
  const std::optional<RomImageKind> kind = g_romImageList.GetKind(id);
  if (!kind) return;
  ClearError();
  if (kind == RomImageKind::Tos) {
    // A refused image changes nothing in the ROM area, so the machine runs on as it was.
    const bool wasLoaded = g_tosLoaded;
    const RomImageRefusal refusal = LoadTos(g_romImageList.GetPath(id));
    if (refusal != RomImageRefusal::None) {
      g_tosLoaded = wasLoaded;
      return SayUnableToLoad(g_romImageList.GetPath(id),
                             UnableToLoadReason(g_romImageList.GetPath(id), refusal));
    }
  }
  Emu_Reset(/*cold=*/true);
  g_romImageList.ToggleActive(id);
  Settings_Chosen(g_romImageList);
}

void Options_DeleteRomImage(int id) {
  if (!g_romImageList.GetKind(id) && !AbsentFiles_FindRom(id)) return;
  ClearError();
  g_romImageList.Remove(id);
  AbsentFiles_ForgetRom(id);
  Settings_Chosen(g_romImageList);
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
