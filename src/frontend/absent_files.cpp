/*
 * Keeps a record of what start-up could not take from the settings. Note files each case twice
 * under one owner, as a line of a page's report and as a notice for the screen, and Withdraw
 * removes both once the user has settled the matter. The report can be read again and again until
 * it is cleared, while the notices go to the screen once. Apart from these texts, g_absentFiles
 * holds the paths themselves, so that they can be saved again.
 */
#include "frontend/absent_files.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "common/file.h"
#include "common/text.h"
#include "floppy/disk_image.h"
#include "frontend/rom_image_list.h"
#include "status/screen_messages.h"

AbsentFiles g_absentFiles;

namespace {

constexpr int kNoticeMs = 6000;
constexpr size_t kNoticeLength = 49;  // the characters that fit across the picture
constexpr const char* kMissing = "the file is missing.";
constexpr size_t kValueLength = 80;  // of a value that is reported

// What withdraws a notice or a line of a report: a setting's "subkey/name", or an image's id. Names
// in the settings compare without regard to case, and so do owners.
using Owner = std::string;

// Shown as "what: name" and then the tail. Just the name is shortened to fit, so the tail, which
// says what went wrong, stays whole.
struct Notice {
  const char* what;
  std::string name;
  std::string tail;
};

struct OwnedNotice {
  Owner owner;
  ReportPage page;
  Notice notice;
};

struct ReportLine {
  Owner owner;
  ReportPage page;
  std::string text;
};

std::vector<OwnedNotice> g_notices;
std::vector<ReportLine> g_reportLines;
bool g_noticesShown = false;
// Counts down from just below kNoImage, so no two absent images get the same id.
int g_nextAbsentRomId = RomImageList::kNoImage - 1;

Owner SettingOwner(const std::string& subkey, const std::string& name) {
  return subkey + '/' + name;
}

Owner RomOwner(int id) { return Text_Format("rom %d", id); }

// The same owner that AbsentFiles_WithdrawSetting makes for "Disks" and "DriveA", so setting that
// value withdraws the drive's notice too.
const Owner kDriveAOwner = SettingOwner("Disks", "DriveA");
const Owner kSettingsFileOwner = "settings file";  // withdrawn by nothing

ReportPage PageOf(const std::string& subkey) {
  return Text_EqualsIgnoringCase(subkey, "Disks") ? ReportPage::Disks : ReportPage::Options;
}

std::string FileName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename();
  // A path that ends in a slash has no file name, so it is shown whole.
  return name.empty() ? path : name;
}

// A name cut in its middle, so that it leaves `room` characters.
std::string Fit(const std::string& name, size_t room) {
  constexpr std::string_view kEllipsis = "...";
  if (name.size() <= room) return name;
  // The odd character goes to the front. With a room of 10, "abcdefghijklmn" keeps 7 characters, 4
  // in front and 3 behind: "abcd...lmn". With a room of 3 only the dots are left.
  const size_t kept = room > kEllipsis.size() ? room - kEllipsis.size() : 0;
  return name.substr(0, kept - kept / 2)
      .append(kEllipsis)
      .append(name.substr(name.size() - kept / 2));
}

// Only printable ASCII is in the screen's font.
std::string Printable(std::string text) {
  for (char& c : text) {
    // Bytes above 127 are caught whether `char` is signed or not: they are either below the space
    // or above the tilde. Each byte gives one question mark, so the length does not change.
    if (c < ' ' || c > '~') c = '?';
  }
  return text;
}

std::string NoticeText(const Notice& notice) {
  const std::string head = Text_Format("%s: ", notice.what);
  const size_t fixed = head.size() + notice.tail.size();
  // "Drive A: " and " is missing" take 9 and 11 of the 49 characters, which leaves 29 for the
  // name.
  const size_t room = kNoticeLength > fixed ? kNoticeLength - fixed : 0;
  return head + Fit(Printable(notice.name), room) + notice.tail;
}

void Note(const Owner& owner, ReportPage page, std::string report, Notice notice) {
  g_reportLines.push_back({owner, page, std::move(report)});
  g_notices.push_back({owner, page, std::move(notice)});
}

// Both lists are cleared together, so that the page and the screen agree. An owner with no entries
// is no error.
void Withdraw(const Owner& owner) {
  std::erase_if(g_notices, [&](const OwnedNotice& notice) {
    return Text_EqualsIgnoringCase(notice.owner, owner);
  });
  std::erase_if(g_reportLines,
                [&](const ReportLine& line) { return Text_EqualsIgnoringCase(line.owner, owner); });
}

// Pinned, as they must be seen whether or not profiling is on, and in lines of their own beside
// the recorder's.
void ShowNotice(const std::string& text) {
  g_screenMessages.Pin(g_screenMessages.Add(text, kNoticeMs, /*blink=*/false));
}

}  // namespace

bool AbsentFiles_IsMissing(const std::string& path) {
  std::error_code error;
  // If the system cannot tell, as when a folder on the way may not be searched, the file does not
  // count as missing, and the callers go on to ask for the system's reason.
  return !std::filesystem::exists(path, error) && !error;
}

std::string AbsentFiles_Reason(const std::string& path, const char* otherwise) {
  if (AbsentFiles_IsMissing(path)) return kMissing;
  const std::string reason = File_WhyUnreadable(path);
  return reason.empty() ? otherwise : reason + '.';
}

std::string AbsentFiles_ImageReason(const std::string& path, const char* otherwise) {
  const std::string file = Disk_HoldingFile(path);
  // When the holding file differs from the path, the image is an entry of an archive. If the
  // archive gives no reason of its own, it is the entry that is missing.
  return AbsentFiles_Reason(file, file == path ? otherwise : kMissing);
}

void AbsentFiles_NoteDriveA(const std::string& path, const std::string& reason) {
  g_absentFiles.driveAPath = path;
  // The notice's tail is chosen by comparing the reason's text with kMissing, so a caller has to
  // pass on what AbsentFiles_Reason gave unaltered for the drive to be called missing.
  Note(kDriveAOwner, ReportPage::Disks,
       Text_Format("Unable to load %s: %s", path.c_str(), reason.c_str()),
       {.what = "Drive A",
        .name = FileName(path),
        .tail = reason == kMissing ? " is missing" : " cannot be read"});
}

// The reason first, as the error line is cut at its end.
void AbsentFiles_NoteSettingsFile(const std::string& path, const std::string& why) {
  Note(
      kSettingsFileOwner, ReportPage::Options,
      Text_Format("%s, the defaults are used and the file is kept: %s.", why.c_str(), path.c_str()),
      {.what = "Settings", .name = FileName(path), .tail = " cannot be read"});
}

void AbsentFiles_NoteRom(const std::string& path, bool active) {
  // The id ties the list entry to its notice through RomOwner, so that AbsentFiles_ForgetRom can
  // remove both.
  const int id = g_nextAbsentRomId--;
  g_absentFiles.roms.insert(g_absentFiles.roms.begin(), {path, active, id});
  const bool missing = AbsentFiles_IsMissing(path);
  // The system may give no reason, and the empty text is then replaced by "Cannot be read" below.
  const std::string why = missing ? "Missing" : File_WhyUnreadable(path);
  Note(
      RomOwner(id), ReportPage::Options,
      Text_Format("%s, kept in the list: %s.", why.empty() ? "Cannot be read" : why.c_str(),
                  path.c_str()),
      {.what = "ROM", .name = FileName(path), .tail = missing ? " is missing" : " cannot be read"});
}

void AbsentFiles_NoteSetting(const std::string& subkey, const std::string& name,
                             const std::string& value, const char* why) {
  // The value is cut to 80 characters for the page. The notice cuts the whole "name=value" once
  // more, to what fits on the screen.
  const std::string setting = name + "=" + Fit(value, kValueLength);
  const std::string because = why != nullptr ? Text_Format(" (%s)", why) : "";
  Note(SettingOwner(subkey, name), PageOf(subkey),
       Text_Format("Not taken from the settings: %s%s.", setting.c_str(), because.c_str()),
       {.what = "Settings", .name = setting, .tail = " not taken"});
}

void AbsentFiles_NoteRefusedRom(const std::string& name, const std::string& path, const char* why) {
  const std::string setting = name + "=" + Fit(path, kValueLength);
  // The owner is the setting, not an id as in AbsentFiles_NoteRom: this image is not kept in
  // g_absentFiles, and setting the value again withdraws it.
  Note(SettingOwner("ROMS", name), ReportPage::Options,
       Text_Format("Not taken from the settings: %s (%s).", setting.c_str(), why),
       {.what = "ROM", .name = FileName(path), .tail = Text_Format(" not taken (%s)", why)});
}

void AbsentFiles_WithdrawSetting(const std::string& subkey, const std::string& name) {
  Withdraw(SettingOwner(subkey, name));
}

// Joins the page's lines with single spaces, in the order they were noted; empty if there are
// none.
std::string AbsentFiles_Report(ReportPage page) {
  std::string report;
  for (const ReportLine& line : g_reportLines) {
    if (line.page != page) continue;
    if (!report.empty()) report += ' ';
    report += line.text;
  }
  return report;
}

void AbsentFiles_ClearReport(ReportPage page) {
  std::erase_if(g_reportLines, [page](const ReportLine& line) { return line.page == page; });
}

// One that came back and was added again is listed once.
std::vector<AbsentRomEntry> AbsentFiles_Roms() {
  // The filter works on a copy. An image that is listed again stays in g_absentFiles.roms, and
  // shows up here once more if it leaves the list.
  std::vector<AbsentRomEntry> absent = g_absentFiles.roms;
  std::erase_if(absent, [](const AbsentRomEntry& entry) {
    return g_romImageList.Check(entry.path) == RomImageRefusal::Listed;
  });
  return absent;
}

// Null for an unknown id. The pointer leads into the vector itself, so it must not be kept across
// AbsentFiles_NoteRom or AbsentFiles_ForgetRom.
const AbsentRomEntry* AbsentFiles_FindRom(int id) {
  const auto found = std::ranges::find(g_absentFiles.roms, id, &AbsentRomEntry::id);
  return found != g_absentFiles.roms.end() ? &*found : nullptr;
}

void AbsentFiles_ForgetRom(int id) {
  // The id is passed by value, so it may come from the very entry that is erased here.
  std::erase_if(g_absentFiles.roms, [id](const AbsentRomEntry& entry) { return entry.id == id; });
  Withdraw(RomOwner(id));
}

void AbsentFiles_DriveAChanged() {
  g_absentFiles.driveAPath.clear();
  Withdraw(kDriveAOwner);
  // The whole page is cleared, not just the line for drive A. Notices about other disk settings
  // stay.
  AbsentFiles_ClearReport(ReportPage::Disks);
}

// When the lines are too few, the last one counts the rest. The disks come first, so that those
// left out are all on the options page.
void AbsentFiles_ShowNotices() {
  // The flag is set before the list is tested, so a first call with nothing to show uses up the
  // one showing as well.
  if (std::exchange(g_noticesShown, true) || g_notices.empty()) return;
  // Stable, so that within each page the notices keep the order in which they were noted.
  std::ranges::stable_partition(
      g_notices, [](const OwnedNotice& notice) { return notice.page == ReportPage::Disks; });
  const size_t room = std::max(g_screenMessages.FreeNoticeSlots(), 1);
  // One line is given up for the count. Five notices in 3 free slots show 2 and then "... and 3
  // more"; with a single slot, the count stands alone.
  const size_t shown = g_notices.size() <= room ? g_notices.size() : room - 1;
  for (size_t i = 0; i < shown; ++i) ShowNotice(NoticeText(g_notices[i].notice));
  if (shown == g_notices.size()) return;
  ShowNotice(
      Text_Format("... and %zu more: the Options page names them all.", g_notices.size() - shown));
}
