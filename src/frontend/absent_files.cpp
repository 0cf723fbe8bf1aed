#include "frontend/absent_files.h"

#include <filesystem>
#include <string_view>
#include <utility>

#include "common/text.h"
#include "frontend/frame_end.h"
#include "status/screen_messages.h"

AbsentFiles g_absentFiles;

namespace {

constexpr int kNoticeMs = 6000;
constexpr size_t kNoticeLength = 49;  // the characters that fit across the picture
constexpr const char* kMissing = "the file is missing.";

struct Notice {
  const char* what;
  std::string path;
  bool missing;
};

std::vector<Notice> g_notices;
bool g_noticesShown = false;

// The profile line's messages are drawn only while profiling; these lines have their own.
ScreenMessages g_noticeLines;
bool g_noticeLinesUsed = false;

std::string FileName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename();
  return name.empty() ? path : name;
}

// A name cut in its middle, so that it leaves `room` characters.
std::string Fit(const std::string& name, size_t room) {
  constexpr std::string_view kEllipsis = "...";
  if (name.size() <= room) return name;
  const size_t kept = room > kEllipsis.size() ? room - kEllipsis.size() : 0;
  return name.substr(0, kept - kept / 2)
      .append(kEllipsis)
      .append(name.substr(name.size() - kept / 2));
}

// Only printable ASCII is in the screen's font.
std::string Printable(std::string text) {
  for (char& c : text) {
    if (c < ' ' || c > '~') c = '?';
  }
  return text;
}

bool IsMissing(const std::string& path) {
  std::error_code error;
  return !std::filesystem::exists(path, error) && !error;
}

std::string NoticeText(const Notice& notice) {
  const std::string head = Text_Format("%s: ", notice.what);
  const std::string tail = notice.missing ? " is missing" : " cannot be read";
  const size_t room = kNoticeLength - head.size() - tail.size();
  return head + Fit(Printable(FileName(notice.path)), room) + tail;
}

}  // namespace

const char* AbsentFiles_Reason(const std::string& path, const char* otherwise) {
  return IsMissing(path) ? kMissing : otherwise;
}

void AbsentFiles_NoteDriveA(const std::string& path, const char* reason) {
  g_absentFiles.driveAPath = path;
  g_absentFiles.diskReport = Text_Format("Unable to load %s: %s", path.c_str(), reason);
  g_notices.push_back({"Drive A", path, IsMissing(path)});
}

void AbsentFiles_NoteRom(const AbsentRomEntry& entry) {
  g_absentFiles.roms.push_back(entry);
  const bool missing = IsMissing(entry.path);
  std::string& report = g_absentFiles.romReport;
  if (!report.empty()) report += ' ';
  report += Text_Format("%s, not listed: %s.", missing ? "Missing" : "Cannot be read",
                        entry.path.c_str());
  g_notices.push_back({"ROM", entry.path, missing});
}

void AbsentFiles_DriveAChanged() {
  g_absentFiles.driveAPath.clear();
  g_absentFiles.diskReport.clear();
}

void AbsentFiles_ShowNotices() {
  if (std::exchange(g_noticesShown, true)) return;
  for (const Notice& notice : g_notices) {
    ScreenMessages& lines = g_profileEnabled ? g_screenMessages : g_noticeLines;
    lines.Add(NoticeText(notice), kNoticeMs, /*blink=*/false);
    g_noticeLinesUsed |= !g_profileEnabled;
  }
}

void AbsentFiles_DrawNotices(FrameView frame) {
  if (g_noticeLinesUsed) g_noticeLines.DrawAll(frame);
}
