/*
 * Presses the buttons of the recorder page and checks the lines it shows for screenshots and sound
 * recordings, above all when a file cannot be written. The same button starts and stops a
 * recording, so two calls of RecorderPage_ToggleSound make up one. The page sets its lines when a
 * button is pressed, and RecorderPage_ResetStatus works them out again as when the page is opened.
 * Files go into a scratch folder of the test's own, where the two output folders exist only if the
 * test makes them.
 */
#include "frontend/pages/recorder.h"

#include <gtest/gtest.h>

#include "common/byte_order.h"
#include "common/text.h"
#include "hardware/psg.h"
#include "hardware/samples.h"
#include "hardware/sound_mix.h"
#include "platform/message_box.h"
#include "recorders/screenshot.h"
#include "recorders/sound_recorder.h"
#include "support/files.h"
#include "support/full_disk.h"

namespace {

void MakeFolders() {
  std::filesystem::create_directory(kScreenshotFolder);
  std::filesystem::create_directory(kSoundFolder);
}

TEST(RecorderPage, TheCaptionCountsColoursAndThenReportsTheSave) {
  const ScratchFolder folder;
  // A reference, so it shows each new text without being fetched again.
  const std::string& caption = g_recorderStatus.screenshot.text;
  RecorderPage_ResetStatus();
  EXPECT_EQ(caption, "Screen Shot Preview (1 colour) :");

  std::vector<uint16_t> white(kFrameWidth * kFrameHeight, 0xFFFF);
  Screenshot_KeepFrame({white.data()});
  Screenshot_Capture();
  RecorderPage_ResetStatus();
  EXPECT_EQ(caption, "Screen Shot Preview (2 colours) :");

  RecorderPage_SaveScreenshot();
  EXPECT_EQ(caption, "No such file or directory: shot/Orvel_000.gif cannot be created.");
  // The save that failed has used up no number: the next file is 000 again.
  MakeFolders();
  g_screenshotGif = false;
  RecorderPage_SaveScreenshot();
  EXPECT_EQ(caption, "shot/Orvel_000.tga saved.");
}

TEST(RecorderPage, SaysSavedOnlyOfAFileThatIsThere) {
  const struct {
    bool wav;
    bool wait;
    bool folderExists;
    std::string file;
    std::string outcome;
  } cases[] = {
      {true, true, true, "sound/song_000.wav", "Music file sound/song_000.wav saved."},
      {false, false, true, "sound/song_000.ym", "Music file sound/song_000.ym saved."},
      {false, true, true, "sound/song_000.ym", "Recording canceled."},
      {false, false, false, "sound/song_000.ym",
       "No such file or directory: sound/song_000.ym cannot be created."},
  };
  for (const auto& [wav, wait, folderExists, file, outcome] : cases) {
    SCOPED_TRACE(outcome);
    const ScratchFolder folder;
    if (folderExists) MakeFolders();
    g_recordWav = wav;
    g_waitYmWrite = wait;

    // Only a YM recording can wait for the chip; for a WAV file the setting has no effect.
    const bool waits = !wav && wait;
    RecorderPage_ToggleSound();
    EXPECT_EQ(g_recorderStatus.sound.text,
              waits ? "Waiting for YM Chip access..." : "Recording music file " + file + " ...");
    RecorderPage_ResetStatus();
    EXPECT_EQ(g_recorderStatus.sound.text,
              waits ? "Waiting for YM Chip access..." : "SOUND is actually recording !");
    // The second press stops the recording. One that is still waiting has heard nothing, so it is
    // canceled and leaves no file.
    RecorderPage_ToggleSound();
    EXPECT_EQ(g_recorderStatus.sound.text, outcome);
    // Ties the words to the disk: the line ends in "saved." exactly when the file exists.
    EXPECT_EQ(std::filesystem::exists(file), outcome.ends_with("saved."));
    EXPECT_FALSE(g_soundRecorder);
  }
}

// Armed before the machine has run, a YM recording has heard nothing of the chip: the line says
// that it waits from the start, and until the chip is heard.
TEST(RecorderPage, AYmRecordingSaysItWaitsForTheChipFromTheMomentItIsArmed) {
  const ScratchFolder folder;
  MakeFolders();
  g_recordWav = false;
  g_waitYmWrite = true;
  RecorderPage_ToggleSound();
  EXPECT_EQ(g_recorderStatus.sound.text, kWaitingForChipText);
  EXPECT_FALSE(g_recorderStatus.sound.isError);

  g_psgWrites.Append(0, kYmVolumeA, 15);
  // A cleared bit in the mixer switches a source on, so 0x3E lets through the tone of channel A
  // alone. With the volume at 15, the chip is now heard.
  g_psgWrites.Append(0, kYmMixer, 0x3E);
  g_soundRecorder->Update(Sound_MixFrame(kSamplesPerFrame));
  Sound_FinishFrame();
  RecorderPage_ResetStatus();
  EXPECT_EQ(g_recorderStatus.sound.text, "SOUND is actually recording !");
  RecorderPage_ToggleSound();
  EXPECT_EQ(g_recorderStatus.sound.text, "Music file sound/song_000.ym saved.");
}

// What stands in the way of a file in its folder.
enum class Obstacle { PlainFile, FullDisk };

// The folder becomes a plain file, or a disk of its own that a filler has filled.
std::unique_ptr<SmallDisk> Block(const char* folder, Obstacle obstacle) {
  // Removes a folder only while it is empty, so this must come before anything is saved there.
  std::filesystem::remove(folder);
  if (obstacle == Obstacle::PlainFile) {
    WriteFile(folder, Bytes{1});
    // No disk is involved, so the caller must not take the null for a mount that failed.
    return nullptr;
  }
  auto disk = std::make_unique<SmallDisk>(folder, 16);
  if (disk->mounted()) {
    // The filler is meant to run out of room. Its message is thrown away, and `true` lets the
    // command end well all the same.
    RunCommand(Text_Format("head -c 1M /dev/zero 2>/dev/null > %s/filler; true", folder));
  }
  return disk;
}

StatusLine SaveScreenshot() {
  RecorderPage_SaveScreenshot();
  return g_recorderStatus.screenshot;
}

// A WAV file is opened when the recording starts, so one press is enough to bring out the error,
// and the recording is already off again.
StatusLine StartWav() {
  g_recordWav = true;
  RecorderPage_ToggleSound();
  EXPECT_FALSE(g_soundRecording);
  return g_recorderStatus.sound;
}

// A YM file is only written when its recording stops.
void StartYmAtOnce() {
  g_recordWav = false;
  g_waitYmWrite = false;
  RecorderPage_ToggleSound();
}

StatusLine StopYm() {
  StartYmAtOnce();
  RecorderPage_ToggleSound();
  return g_recorderStatus.sound;
}

// The box at quit.
StatusLine QuitDuringYm() {
  StatusLine box;
  g_messageBoxHook = [&](const Message& message) {
    // Put into the form of a status line, so that the box can be checked like the lines of the
    // page.
    box = {message.text, message.kind == MessageKind::Error};
    return true;
  };
  StartYmAtOnce();
  RecorderPage_FinishAtQuit();
  // The hook refers to `box`, which is gone once this function returns.
  g_messageBoxHook = nullptr;
  g_soundRecording = false;  // the program would end here
  return box;
}

// Each says why in the system's words, and then which file.
TEST(RecorderPage, AFileThatCannotBeCreatedSaysWhy) {
  const struct {
    StatusLine (*act)();
    const char* folder;
    Obstacle obstacle;
    std::string line;
  } cases[] = {
      {SaveScreenshot, kScreenshotFolder, Obstacle::PlainFile,
       "Not a directory: shot/Orvel_000.gif cannot be created."},
      {StartWav, kSoundFolder, Obstacle::PlainFile,
       "Not a directory: sound/song_000.wav cannot be created."},
      {StopYm, kSoundFolder, Obstacle::PlainFile,
       "Not a directory: sound/song_000.ym cannot be created."},
      {SaveScreenshot, kScreenshotFolder, Obstacle::FullDisk,
       "The disk is full: shot/Orvel_000.gif cannot be created."},
      {StartWav, kSoundFolder, Obstacle::FullDisk,
       "The disk is full: sound/song_000.wav cannot be created."},
      {StopYm, kSoundFolder, Obstacle::FullDisk,
       "The disk is full: sound/song_000.ym cannot be created."},
      {QuitDuringYm, kSoundFolder, Obstacle::FullDisk,
       "The disk is full: sound/song_000.ym cannot be created."},
  };
  // Each case has a scratch folder of its own, so the numbering starts at 000 every time.
  for (const auto& [act, where, obstacle, line] : cases) {
    SCOPED_TRACE(line);
    const ScratchFolder folder;
    MakeFolders();
    // Declared after `folder`, so the disk is released before the folder that contains it.
    const std::unique_ptr<SmallDisk> disk = Block(where, obstacle);
    // Skipping leaves the whole test, but the cases with a plain file come first and have been
    // checked by then.
    if (disk && !disk->mounted()) GTEST_SKIP() << "a small disk needs root";
    const StatusLine shown = act();
    EXPECT_EQ(shown.text, line);
    EXPECT_TRUE(shown.isError);
  }
}

TEST(RecorderPage, AWavFileThatCannotBeCreatedIsReportedAtOnce) {
  const ScratchFolder folder;
  RecorderPage_ToggleSound();
  EXPECT_EQ(g_recorderStatus.sound.text,
            "No such file or directory: sound/song_000.wav cannot be created.");
  EXPECT_FALSE(g_soundRecording);
  EXPECT_FALSE(g_soundRecorder);
}

TEST(RecorderPage, ARecordingThatFailedWhileTheMachineRanIsReportedOnOpening) {
  const ScratchFolder folder;
  MakeFolders();
  RecorderPage_ToggleSound();
  {
    // Files can grow to 1000 bytes within this block. The 44100 samples need 88200, so the write
    // breaks off while the recording is running, and no line is shown yet.
    const FullDisk full(1000);
    g_soundRecorder->Update(std::vector<int16_t>(44100));
  }
  RecorderPage_ResetStatus();
  EXPECT_EQ(g_recorderStatus.sound.text, "File too large: sound/song_000.wav holds 0:00.");
  EXPECT_TRUE(g_recorderStatus.sound.isError);
  EXPECT_FALSE(g_soundRecording);
  // Offset 40 of a WAV file holds the size of its sound data. It must match what was really
  // written: 1000 bytes less the header of 44 make 956, or 478 samples, which is shown as 0:00.
  EXPECT_EQ(ReadLe32(ReadFile("sound/song_000.wav"), 40), 1000u - 44);
}

}  // namespace
