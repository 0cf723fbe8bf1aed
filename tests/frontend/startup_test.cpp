/*
 * Runs the whole program through Emu_Main, from opening the devices to saving the settings at
 * quit, and checks what the user is told and what is left on disk. The fixture supplies openers
 * for fake devices, and a test swaps in its own opener to make one fail or misbehave. Because the
 * main loop would otherwise run on, the fake graphics device ends it by raising SIGTERM when asked
 * for its status. Settings and default files are looked for in a scratch folder, so a test
 * prepares them before the run.
 */
#include "frontend/startup.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>

#include "floppy/disk_image.h"
#include "frontend/absent_files.h"
#include "frontend/fake_devices.h"
#include "frontend/rom_image_list.h"
#include "machine/tos.h"
#include "support/files.h"
#include "support/roms.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The program in a window that nobody sees, with devices that work.
class Startup : public testing::Test {
 protected:
  // The environment must be set before Emu_Main, since SDL picks its drivers when it starts. The
  // folders point into the scratch folder, which keeps the user's own settings out of the tests.
  Startup() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
      setenv(name, folder_.path().c_str(), 1);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }

  // Quits when the main loop first asks after the graphics device.
  static GraphicsDeviceOrFailure OpenGraphicsAndQuit() {
    auto device = std::make_unique<FakeGraphics>();
    device->status = [] {
      // Emu_Main is expected to return 0 after this, so the signal has to arrive as a request to
      // quit and not kill the test process.
      std::raise(SIGTERM);
      return DeviceStatus::Ready;
    };
    return device;
  }

  // Usable several times in one test: it first clears the boxes and the settings file of the run
  // before. Exactly one box may appear, and a settings file must exist afterwards only if the exit
  // code is 0.
  void ExpectRun(int exitCode, const std::string& box) {
    log_.boxes.clear();
    std::filesystem::remove("orvel/settings.ini");
    EXPECT_EQ(Emu_Main({}, devices_), exitCode) << box;
    EXPECT_THAT(log_.boxes, ElementsAre(box));
    EXPECT_EQ(std::filesystem::exists("orvel/settings.ini"), exitCode == 0) << box;
  }

  ScratchFolder folder_;
  BoxLog log_;
  // Openers are called by Emu_Main, not here, so a test can replace one at any time before its
  // run.
  HostDevices devices_{OpenGraphicsAndQuit, [] { return std::make_unique<FakeInput>(); },
                       [](int, int) { return std::make_unique<FakeSound>(); }};
};

TEST_F(Startup, AGraphicsFailureEndsTheProgramWithoutSaving) {
  devices_.openGraphics = [] { return GraphicsFailure{100}; };
  ExpectRun(-1, "Graphics Error: Unable to create a DirectX8 Interface. (Maybe not installed)");
  devices_.openGraphics = [] { return GraphicsFailure{101}; };
  ExpectRun(-1,
            "Graphics Error: Your hardware does not support rendering in that desktop mode.\n"
            "Please change your desktop color mode.");
}

TEST_F(Startup, AnInputFailureEndsTheProgramWithoutSaving) {
  const std::pair<int, std::string> cases[] = {
      {100, "Could not create main DInput object"},
      {101, "Could not create DirectX8 Mouse Device"},
      {102, "Unable to set the DirectX8 Mouse data format."},
      {103, "Unable to set the DirectX8 Mouse cooperative level."},
      {201, "Could not create DirectX8 Keyboard Device"},
      {202, "Unable to set the DirectX8 Keyboard data format."},
      {203, "Unable to set the DirectX8 Keyboard cooperative level."},
  };
  for (const auto& [code, text] : cases) {
    // The opener holds its own copy of the failure, so it does not depend on the loop's variables.
    devices_.openInput = [failure = InputFailure{code}] { return failure; };
    ExpectRun(-1, "Input Error: " + text);
  }
}

TEST_F(Startup, AfterASoundFailureTheProgramRunsSilent) {
  const std::pair<int, std::string> cases[] = {
      {0, "Unable to create Direct Sound device."},
      {1, "Unable to set cooperative level."},
      {2, "Unable to create primary audio buffer."},
      {3, "Unable to set primary audio buffer format."},
      {4, "Unable to create secondary audio buffer."},
  };
  for (const auto& [code, text] : cases) {
    devices_.openSound = [failure = SoundFailure{code}](int, int) { return failure; };
    // Unlike a graphics or input failure, this one lets the main loop start, so the run ends by
    // the usual quit with code 0 and saves the settings.
    ExpectRun(0, "Audio Error: " + text);
  }
}

TEST_F(Startup, DriveAIsEmptyWhenEvenTheDefaultDiskDoesNotLoad) {
  // The default disk is there but has no bytes, so loading it fails and no other disk is left to
  // put in the drive.
  WriteFile("OrvelDefault.ST", Bytes{});
  EXPECT_EQ(Emu_Main({}, devices_), 0);
  EXPECT_EQ(g_driveAPath, "");
}

// A stick that is not plugged in: what the settings name is reported, and kept for the next start.
TEST_F(Startup, FilesThatAreGoneAreReportedAndStayInTheSettings) {
  // Written with the spaces that the program itself uses, because the saved text is compared with
  // these lines as they stand.
  const std::string settings =
      "[ROMS]\nCount = 1\nROM0 = /media/stick/tos.img\nActive0 = 1\n"
      "[Disks]\nDriveA = /media/stick/game.st\n";
  std::filesystem::create_directory("orvel");
  WriteFile("orvel/settings.ini", Bytes(settings.begin(), settings.end()));
  EXPECT_EQ(Emu_Main({}, devices_), 0);
  EXPECT_EQ(AbsentFiles_Report(ReportPage::Disks),
            "Unable to load /media/stick/game.st: the file is missing.");
  EXPECT_EQ(AbsentFiles_Report(ReportPage::Options),
            "Missing, kept in the list: /media/stick/tos.img.");
  const Bytes saved = ReadFile("orvel/settings.ini");
  const std::string text(saved.begin(), saved.end());
  // The missing image keeps its active mark too, so it can be chosen again once the file is back.
  for (const char* line :
       {"ROM0 = /media/stick/tos.img\nActive0 = 1\n", "DriveA = /media/stick/game.st\n"}) {
    EXPECT_THAT(text, HasSubstr(line));
  }
}

// A piece of a TOS image would run on into zeros and show nothing. It is refused, and kept in the
// settings, and the machine runs Orvel's own ROM.
TEST_F(Startup, ATosCutShortIsRefusedAndTheDefaultRomRuns) {
  Bytes piece = TosImage();
  // The start of the image is intact, so it is still known as a TOS; only its length of 4096 bytes
  // gets it refused.
  piece.resize(4096);
  WriteFile("piece.img", piece);
  WriteFile("OrvelDefault.ROM", TosImage());
  const std::string settings =
      "[ROMS]\nCount = 1\nROM0 = " + (folder_.path() / "piece.img").string() + "\nActive0 = 1\n";
  std::filesystem::create_directory("orvel");
  WriteFile("orvel/settings.ini", Bytes(settings.begin(), settings.end()));
  EXPECT_EQ(Emu_Main({}, devices_), 0);
  EXPECT_EQ(AbsentFiles_Report(ReportPage::Options),
            "Not taken from the settings: ROM0=" + (folder_.path() / "piece.img").string() +
                " (Too short).");
  // No listed image is active, yet a TOS is loaded: the default ROM runs without being entered in
  // the list.
  EXPECT_EQ(g_romImageList.FindActive(/*cartridge=*/false), RomImageList::kNoImage);
  EXPECT_TRUE(g_tosLoaded);
  const Bytes saved = ReadFile("orvel/settings.ini");
  // Number, path and active mark must all come back unchanged, although the list in memory took no
  // image.
  EXPECT_THAT(std::string(saved.begin(), saved.end()), HasSubstr(settings));
}

// A file where the settings' folder should be: what was changed is lost, and the user hears why.
TEST_F(Startup, SettingsThatCannotBeWrittenAreSaidSoAtQuit) {
  WriteFile("orvel", Bytes{});
  // Failing to save does not turn the quit into an error: the exit code stays 0 and the box alone
  // tells of it.
  EXPECT_EQ(Emu_Main({}, devices_), 0);
  EXPECT_THAT(log_.boxes, ElementsAre("Settings Error...: Unable to save the settings: Not a "
                                      "directory.\n" +
                                      (folder_.path() / "orvel/settings.ini").string()));
}

TEST_F(Startup, NothingIsShownWhileTheDeviceIsLostAndThenItIsReset) {
  std::string calls;
  devices_.openGraphics = [&] {
    auto device = std::make_unique<FakeGraphics>();
    // The status function lives inside the device that it inspects, so it keeps a plain pointer,
    // which stays valid when the owning pointer is returned. The count of questions is its own
    // state, hence mutable.
    device->status = [&, self = device.get(), asked = 0]() mutable {
      if (++asked <= 3) return DeviceStatus::Lost;
      // After three answers of Lost it asks for a reset until an R turns up among the device's
      // calls, so a main loop that never reset the device would not get to quit.
      if (self->calls.find('R') == std::string::npos) return DeviceStatus::NeedsReset;
      // Copies the calls at the first Ready only, so that nothing done while quitting gets into
      // the record, and because the device may be gone once Emu_Main returns.
      if (calls.empty()) calls = self->calls;
      std::raise(SIGTERM);
      return DeviceStatus::Ready;
    };
    return device;
  };
  EXPECT_EQ(Emu_Main({}, devices_), 0);
  EXPECT_EQ(calls, "PPR");  // start-up's two presents, and none of the main loop's
  EXPECT_THAT(log_.boxes, IsEmpty());
  // Start-up is also expected to make these two folders in the current folder.
  EXPECT_TRUE(std::filesystem::is_directory("shot") && std::filesystem::is_directory("sound"));
}

}  // namespace
