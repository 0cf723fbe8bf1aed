/*
 * Feeds frames of sound-chip writes to a SoundRecorder, then checks its state, its messages and
 * the files it leaves. A null chip gives a WAV file and &g_ym2149 a YM file; the second argument
 * says whether a YM recording waits for the chip to be heard. A WAV file is opened at the start
 * and grows with the frames, while a YM file is written by Finish. The chip, its writes and the
 * screen messages are globals that the recorders share.
 */
#include "recorders/sound_recorder.h"

#include <gmock/gmock.h>

#include "common/byte_order.h"
#include "common/text.h"
#include "hardware/psg.h"
#include "hardware/sound_mix.h"
#include "recorders/new_file.h"
#include "status/screen_messages.h"
#include "support/files.h"
#include "support/full_disk.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using enum SoundRecorderState;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::IsEmpty;

// One frame of the machine, in which it writes these registers of the sound chip.
void Feed(SoundRecorder& recorder, std::initializer_list<std::pair<YmRegister, int>> writes = {}) {
  for (const auto& [number, value] : writes) g_psgWrites.Append(0, number, value);
  // The writes must be queued before the mix, and the frame is finished only after the recorder
  // has taken it.
  recorder.Update(Sound_MixFrame(kSamplesPerFrame));
  Sound_FinishFrame();
}

// Gives the lines by slot, not by age. The views point into g_screenMessages, so use them before
// it changes.
std::vector<std::string_view> Messages() {
  std::vector<std::string_view> lines;
  for (int slot = 0; slot < ScreenMessages::kSlotCount; ++slot) {
    if (!g_screenMessages.Text(slot).empty()) lines.push_back(g_screenMessages.Text(slot));
  }
  return lines;
}

class Recording : public testing::Test {
  void SetUp() override { fs::create_directory("sound"); }
  ScratchFolder folder_;
};

TEST_F(Recording, SoxReadsAWavOfTheRightLengthAndPitch) {
  {
    SoundRecorder recorder(nullptr, true);
    // The period is 1 * 256 + 0x1D = 285. In mixer 0x3E only bit 0 is clear, and a clear bit
    // switches a channel on, so tone A sounds alone.
    Feed(recorder, {{kYmToneFineA, 0x1D}, {kYmToneCoarseA, 1}, {kYmVolumeA, 15}, {kYmMixer, 0x3E}});
    for (int frame = 1; frame < 500; ++frame) Feed(recorder);
    // 500 frames of 881 samples are 440,500 samples, or 9.99 seconds at 44,100 a second; the
    // display rounds down.
    EXPECT_THAT(Messages(), ElementsAre("Recording WAV file. (0:09)"));
  }
  // Leaving the block destroyed the recorder, which finished and saved the file.
  EXPECT_THAT(Messages(), ElementsAre("sound/song_000.wav is saved."));

  // Period 285 is concert A. Without its overtones, sox can tell the pitch.
  EXPECT_THAT(RunCommand("sox sound/song_000.wav -n sinc -t 100 -800 stat 2>&1"),
              ContainsRegex("Samples read: +440500\n.*frequency: +(439|440)\n"));
  RunCommand("sox sound/song_000.wav copy.wav");
  EXPECT_TRUE(ReadFile("copy.wav") == ReadFile("sound/song_000.wav")) << "the headers differ";
}

TEST_F(Recording, AYmFileBeginsWithTheFirstAudibleFrame) {
  SoundRecorder recorder(&g_ym2149, true);
  // Volume 0x10 hands the channel to the envelope and sets no level of its own; neither that nor a
  // mixer write ends the wait.
  Feed(recorder, {{kYmVolumeB, 0x10}, {kYmMixer, 0xFF}});
  Feed(recorder, {{kYmVolumeB, 0}, {kYmMixer, 0xDF}});
  EXPECT_THAT(Messages(), ElementsAre("Waiting for YM Chip access..."));

  // The first fixed level above zero starts the recording. The two frames before it are dropped,
  // but the mixer value they set still holds.
  Feed(recorder, {{kYmVolumeC, 9}, {kYmToneFineA, 1}, {kYmEnvelopeShape, 10}});
  Feed(recorder, {{kYmVolumeC, 0}, {kYmToneFineA, 2}, {kYmEnvelopeShape, 10}});
  Feed(recorder, {{kYmEnvelopeCoarse, 7}});
  EXPECT_THAT(Messages(), ElementsAre("Recording YM file. (0:00)"));
  EXPECT_EQ(recorder.Finish(), Saved);

  const std::string header =
      "YM6!LeOnArD!\0\0\0\3\0\0\0\1\0\0\x00\x1E\x84\x80\0\x32\0\0\0\0\0\0"
      "sound/song_000.ym\0Unknown.\0Generated with Orvel\0"s;
  // The file has all frames of register 0, then all of register 1, and so on. A register without a
  // new write repeats its value, as the tone does with 1, 2, 2.
  std::array<std::array<uint8_t, 3>, 16> streams{};
  streams[0] = {1, 2, 2};
  streams[7] = {0xDF, 0xDF, 0xDF};
  streams[10] = {9, 0, 0};
  streams[12] = {0, 0, 7};
  // Writing the shape restarts the envelope even if the value is the same, so both writes of 10
  // are kept; 0xFF marks a frame without such a write.
  streams[13] = {10, 10, 0xFF};
  Bytes expected(header.begin(), header.end());
  for (const auto& stream : streams) expected.insert(expected.end(), stream.begin(), stream.end());
  expected.insert(expected.end(), {'E', 'n', 'd', '!'});
  EXPECT_EQ(ReadFile("sound/song_000.ym"), expected);
}

TEST_F(Recording, SilenceIsRecordedOnlyIfNotWaitingForTheChip) {
  SoundRecorder waiting(&g_ym2149, true);
  Feed(waiting);
  EXPECT_EQ(waiting.Finish(), Canceled);
  EXPECT_THAT(Messages(), ElementsAre("Recording canceled."));
  EXPECT_TRUE(fs::is_empty("sound"));

  SoundRecorder eager(&g_ym2149, false);
  for (int frame = 0; frame < 20000; ++frame) eager.Update(std::array<int16_t, kSamplesPerFrame>{});
  // 20,000 frames of 881 samples last 399.5 seconds, which is 6:39.
  EXPECT_EQ(Messages().back(), "Recording YM file. (6:39)");
  EXPECT_EQ(eager.Finish(), Saved);
  // The frame count is at byte 12, high byte first.
  EXPECT_EQ(ReadBe32(ReadFile(eager.fileName()), 12), 20000u);
}

TEST_F(Recording, NeverReplacesAFileNotEvenOneThatAppearsMeanwhile) {
  WriteFile("sound/song_000.wav", Bytes{1});
  // The name is chosen by the constructor, which passes over 000 because it is taken.
  EXPECT_EQ(SoundRecorder(nullptr, false).fileName(), "sound/song_001.wav");

  SoundRecorder recorder(&g_ym2149, false);
  ASSERT_EQ(recorder.fileName(), "sound/song_000.ym");
  WriteFile("sound/song_000.ym", Bytes{2});
  EXPECT_FALSE(NewFile("sound/song_000.ym").IsOpen());
  EXPECT_EQ(recorder.Finish(), Saved);
  // Finish moves on to the next free number when its name has been taken meanwhile, so the name is
  // final only after Finish.
  EXPECT_EQ(recorder.fileName(), "sound/song_001.ym");
  EXPECT_EQ(ReadFile("sound/song_000.wav"), Bytes{1});
  EXPECT_EQ(ReadFile("sound/song_000.ym"), Bytes{2});
}

TEST_F(Recording, WithoutItsFolderAWavFailsAtOnceAndAYmAtTheEnd) {
  fs::remove("sound");
  SoundRecorder wav(nullptr, false);
  // A WAV recorder opens its file in the constructor, so it has failed before any frame; more
  // frames leave it failed.
  EXPECT_EQ(wav.state(), Failed);
  Feed(wav);
  EXPECT_EQ(wav.Finish(), Failed);
  EXPECT_EQ(SoundRecorder(&g_ym2149, false).Finish(), Failed);
  EXPECT_THAT(Messages(), IsEmpty());
}

// The folder goes while a WAV file is written, as a stick that is pulled out takes it.
TEST_F(Recording, AWavWhoseFolderGoesFailsAtTheEndAndSaysWhy) {
  SoundRecorder recorder(nullptr, false);
  Feed(recorder);
  // On Linux an open file can still be written after its name is removed, so the writes alone
  // would not reveal the loss.
  fs::remove_all("sound");
  EXPECT_EQ(recorder.Finish(), Failed);
  EXPECT_EQ(recorder.FailureText(),
            "No such file or directory: sound/song_000.wav cannot be created.");
}

// A YM file is written at the end, whole or not at all. A short one fails only as it is closed.
TEST_F(Recording, AYmFileThatDoesNotFitIsAFailureAndLeavesNoFile) {
  // One frame gives 82 bytes of header, 16 registers and a 4-byte end mark: 102 bytes, just over
  // the limit of 90.
  for (const int frames : {1, 500}) {
    const FullDisk full(90);
    SoundRecorder recorder(&g_ym2149, false);
    for (int frame = 0; frame < frames; ++frame) Feed(recorder);
    EXPECT_EQ(recorder.Finish(), Failed) << frames;
    EXPECT_EQ(recorder.FailureText(), "File too large: sound/song_000.ym cannot be created.");
  }
  EXPECT_TRUE(fs::is_empty("sound"));
  EXPECT_THAT(Messages(), IsEmpty());
}

// A WAV file has all that was recorded up to the moment the disk filled, and a header that says so.
TEST_F(Recording, AWavThatFillsTheDiskStopsAndKeepsWhatItHolds) {
  const SmallDisk disk("sound", 200);
  if (!disk.mounted()) GTEST_SKIP() << "a small disk needs root";
  std::vector<int16_t> played;
  SoundRecorder recorder(nullptr, false);
  for (int frame = 0; frame < 200; ++frame) {  // 352 KB
    std::vector<int16_t> samples(kSamplesPerFrame);
    // played grows only after the frame is filled, so all samples of a frame share one value.
    // Another frame has another value, which shows a frame lost or out of place.
    for (int16_t& sample : samples) sample = static_cast<int16_t>(played.size() * 40503 + 77);
    played.insert(played.end(), samples.begin(), samples.end());
    recorder.Update(samples);
  }
  ASSERT_EQ(recorder.state(), CutShort);
  EXPECT_EQ(recorder.Finish(), CutShort);

  const Bytes wav = ReadFile("sound/song_000.wav");
  ASSERT_GT(wav.size(), 100000u);
  // 44 bytes of header and two for each sample would be the full recording; the file must be
  // shorter.
  ASSERT_LT(wav.size(), 44 + 2 * played.size());
  const size_t kept = (wav.size() - 44) / 2;
  // The size at byte 4 leaves out the first 8 bytes of the file, the one at byte 40 counts the
  // samples alone.
  EXPECT_EQ(ReadLe32(wav, 4), wav.size() - 8);
  EXPECT_EQ(ReadLe32(wav, 40), 2 * kept);
  for (size_t i = 0; i < kept; ++i) ASSERT_EQ(int16_t(ReadLe16(wav, 44 + 2 * i)), played[i]) << i;
  EXPECT_EQ(RunCommand("soxi -s sound/song_000.wav"), std::to_string(kept) + "\n");
  EXPECT_THAT(Messages(),
              ElementsAre(Text_Format("The disk is full: sound/song_000.wav holds 0:%02d.",
                                      static_cast<int>(kept / 44100))));
}

}  // namespace
