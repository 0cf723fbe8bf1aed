#include "frontend/pages/recorder.h"

#include <gtest/gtest.h>

#include "common/byte_order.h"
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
  const std::string& caption = g_recorderStatus.screenshot.text;
  RecorderPage_ResetStatus();
  EXPECT_EQ(caption, "Screen Shot Preview (1 colour) :");

  std::vector<uint16_t> white(kFrameWidth * kFrameHeight, 0xFFFF);
  Screenshot_Capture({white.data()});
  RecorderPage_ResetStatus();
  EXPECT_EQ(caption, "Screen Shot Preview (2 colours) :");

  RecorderPage_SaveScreenshot();
  EXPECT_EQ(caption, "ERROR: Unable to create shot/Orvel_000.gif !");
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
      {false, false, false, "sound/song_000.ym", "ERROR: Unable to create sound/song_000.ym !"},
  };
  for (const auto& [wav, wait, folderExists, file, outcome] : cases) {
    SCOPED_TRACE(outcome);
    const ScratchFolder folder;
    if (folderExists) MakeFolders();
    g_recordWav = wav;
    g_waitYmWrite = wait;

    RecorderPage_ToggleSound();
    EXPECT_EQ(g_recorderStatus.sound.text, "Recording music file " + file + " ...");
    RecorderPage_ResetStatus();
    EXPECT_EQ(g_recorderStatus.sound.text,
              !wav && wait ? "Waiting for YM Chip access..." : "SOUND is actually recording !");
    RecorderPage_ToggleSound();
    EXPECT_EQ(g_recorderStatus.sound.text, outcome);
    EXPECT_EQ(std::filesystem::exists(file), outcome.ends_with("saved."));
    EXPECT_FALSE(g_soundRecorder);
  }
}

TEST(RecorderPage, AWavFileThatCannotBeCreatedIsReportedAtOnce) {
  const ScratchFolder folder;
  RecorderPage_ToggleSound();
  EXPECT_EQ(g_recorderStatus.sound.text, "ERROR: Unable to create sound/song_000.wav !");
  EXPECT_FALSE(g_soundRecording);
  EXPECT_FALSE(g_soundRecorder);
}

TEST(RecorderPage, ARecordingThatFailedWhileTheMachineRanIsReportedOnOpening) {
  const ScratchFolder folder;
  MakeFolders();
  RecorderPage_ToggleSound();
  {
    const FullDisk full(1000);
    g_soundRecorder->Update(std::vector<int16_t>(44100));
  }
  RecorderPage_ResetStatus();
  EXPECT_EQ(g_recorderStatus.sound.text, "File too large: sound/song_000.wav holds 0:00.");
  EXPECT_TRUE(g_recorderStatus.sound.isError);
  EXPECT_FALSE(g_soundRecording);
  EXPECT_EQ(ReadLe32(ReadFile("sound/song_000.wav"), 40), 1000u - 44);
}

}  // namespace
