#include "frontend/absent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "frontend/frame_end.h"
#include "status/screen_messages.h"

namespace {

constexpr const char* kDriveANotice = "Drive A: game.st is missing";

std::string SettingNotice(int i) { return Text_Format("Settings: Value%d=9 not taken", i); }

struct NoticeCase {
  int settings;                    // not taken, before the disk that is missing
  bool profiling;                  // else only the lines that must be seen are drawn
  int linesTaken;                  // by the recorder's waiting notices, which must be seen too
  std::vector<std::string> lines;  // after those
};

using Frame = std::vector<uint16_t>;

// The start-up notices appear once in a process, so each case has one of its own.
class FirstRunNotices : public testing::TestWithParam<NoticeCase> {};

// Seen as the frame end draws them: every line of messages that is over the picture.
TEST_P(FirstRunNotices, ShowEveryNoticeOrCountThoseTheOptionsPageNames) {
  const NoticeCase& c = GetParam();
  for (int i = 0; i < c.linesTaken; ++i) {
    g_screenMessages.Pin(g_screenMessages.Add("waiting", kNoExpiry, false));
  }
  for (int i = 0; i < c.settings; ++i) {
    AbsentFiles_NoteSetting("Machine", Text_Format("Value%d", i), "9");
  }
  AbsentFiles_NoteDriveA("/media/stick/game.st", "the file is missing.");
  g_profileEnabled = c.profiling;
  AbsentFiles_ShowNotices();
  Frame shown(kFrameWidth * kFrameHeight);
  if (c.profiling) {
    g_screenMessages.DrawAll({shown.data()});
  } else {
    g_screenMessages.DrawPinned({shown.data()});
  }

  ScreenMessages expected;
  for (int i = 0; i < c.linesTaken; ++i) expected.Add("waiting", kNoExpiry, false);
  for (const std::string& line : c.lines) expected.Add(line, kNoExpiry, false);
  Frame wanted(kFrameWidth * kFrameHeight);
  expected.DrawAll({wanted.data()});
  EXPECT_TRUE(shown == wanted);
}

// The lines of the disk's notice and the first settings', then the count of the rest if any.
std::vector<std::string> Lines(int settings, int more = 0) {
  std::vector<std::string> lines = {kDriveANotice};
  for (int i = 0; i < settings; ++i) lines.push_back(SettingNotice(i));
  if (more > 0) {
    lines.push_back(Text_Format("... and %d more: the Options page names them all.", more));
  }
  return lines;
}

// The disk, which only the disk manager names, is always among the lines.
INSTANTIATE_TEST_SUITE_P(, FirstRunNotices,
                         testing::Values(NoticeCase{5, false, 0, Lines(5)},
                                         NoticeCase{6, false, 0, Lines(4, 2)},
                                         NoticeCase{40, false, 0, Lines(4, 36)},
                                         NoticeCase{2, false, 1, Lines(2)},
                                         NoticeCase{4, true, 2, Lines(2, 2)}));

}  // namespace
