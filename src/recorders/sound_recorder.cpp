/*
 * Gathers one frame of sound at each Update and moves through the recorder's states, with a screen
 * message to match. Samples go straight to a WAV file that Start opens, while chip registers pile
 * up in frames_ and reach the disk only in Finish. Each change of state goes through Enter, which
 * takes down the old state's message, so a new message must be added after it.
 */
#include "recorders/sound_recorder.h"

#include <cerrno>
#include <new>
#include <utility>

#include "common/text.h"
#include "hardware/samples.h"
#include "recorders/new_file.h"
#include "recorders/ym6.h"
#include "status/screen_messages.h"

std::unique_ptr<SoundRecorder> g_soundRecorder;

namespace {

using enum SoundRecorderState;

// Over six minutes at a time, so that a frame hardly ever allocates.
constexpr size_t kFramesPerGrowth = 0x40000 / sizeof(YmRegisters);

constexpr bool kBlinking = true;
constexpr bool kSteady = false;

constexpr int kCutShortNoticeMs = 6000;

bool IsAudible(const YmRegisters& registers) {
  // One of the mixer's bits must be clear and one volume above zero, but the two need not belong
  // to the same channel.
  return (registers[kYmMixer] & kYmMixerAllOff) != kYmMixerAllOff &&
         (registers[kYmVolumeA] | registers[kYmVolumeB] | registers[kYmVolumeC]) != 0;
}

}  // namespace

SoundRecorder::SoundRecorder(Ym2149* chip, bool waitForChip) : chip_(chip) {
  PickFileName();
  if (chip_ != nullptr && waitForChip) {
    chip_->DumpRegisters();  // an earlier write of the shape is not part of the music
    messageSlot_ = g_screenMessages.Add(kWaitingForChipText, kNoExpiry, kBlinking);
    g_screenMessages.Pin(messageSlot_);  // a wait that nothing shows looks like a recording
  } else {
    Start();
  }
}

SoundRecorder::~SoundRecorder() { Finish(); }

void SoundRecorder::Update(std::span<const int16_t> samples) {
  if (state_ != Waiting && state_ != Recording) return;
  if (chip_ != nullptr) {
    RecordRegisters();
  } else {
    RecordSamples(samples);
  }
  // The call above may have left the recorder waiting or ended the recording, and then no time is
  // shown or counted.
  if (state_ != Recording) return;
  ShowElapsedTime();
  samplesRecorded_ += std::ssize(samples);
}

// A second call, such as the destructor's after an explicit one, changes nothing and gives the
// same state.
SoundRecorderState SoundRecorder::Finish() {
  if (state_ == Waiting) {
    Enter(Canceled);
    g_screenMessages.Add("Recording canceled.", 1000, kSteady);
  } else if (state_ == Recording) {
    Enter(CompleteFile() ? Saved : Failed);
    if (state_ == Saved) g_screenMessages.Add(fileName_ + " is saved.", 2000, kSteady);
  }
  return state_;
}

void SoundRecorder::PickFileName() {
  fileName_ = NewFile_FirstFreeName(kSoundFolder, "song", chip_ != nullptr ? "ym" : "wav");
}

void SoundRecorder::Start() {
  if (chip_ == nullptr && !wavFile_.emplace(fileName_).IsOpen()) {
    Enter(Failed);
    return;
  }
  Enter(Recording);
  // The text is empty only until ShowElapsedTime runs: lastShownSeconds_ starts at -1, so 0
  // seconds already counts as a change.
  messageSlot_ = g_screenMessages.Add("", kNoExpiry, kBlinking);
}

void SoundRecorder::RecordRegisters() {
  auto [registers, shapeWritten] = chip_->DumpRegisters();
  if (state_ == Waiting) {
    if (!IsAudible(registers)) return;
    // There is no return here, so the first audible frame is itself recorded.
    Start();
  }
  if (!MakeRoomForFrame()) {
    ymError_ = ENOMEM;
    Enter(Failed);
    g_screenMessages.Add("MEMORY ALLOC Error !!!", 2000, kBlinking);
    return;
  }
  // A write to the shape register restarts the envelope even if the value is the same, so a frame
  // without such a write needs a mark of its own.
  if (!shapeWritten) registers[kYmEnvelopeShape] = kYm6ShapeUnchanged;
  frames_.push_back(registers);
}

// The recording stops at a failed write, and the file keeps what came before.
void SoundRecorder::RecordSamples(std::span<const int16_t> samples) {
  wavFile_->Append(samples);
  if (wavFile_->IsOpen()) return;
  Enter(wavFile_->Finish() ? CutShort : Failed);
  if (state_ != CutShort) return;
  // This slot is not kept in messageSlot_, so a later Enter does not take the notice down.
  g_screenMessages.Pin(g_screenMessages.Add(CutShortText(), kCutShortNoticeMs, kSteady));
}

std::string SoundRecorder::CutShortText() const {
  const int seconds = wavFile_ ? static_cast<int>(wavFile_->sampleCount() / kSampleRate) : 0;
  return Text_Format("%s: %s holds %d:%02d.", File_WriteFailure(error()).c_str(), fileName_.c_str(),
                     seconds / 60, seconds % 60);
}

std::string SoundRecorder::FailureText() const {
  return NewFile_CannotCreateText(fileName_, error());
}

bool SoundRecorder::MakeRoomForFrame() {
  try {
    if (frames_.size() == frames_.capacity()) frames_.reserve(frames_.size() + kFramesPerGrowth);
    return true;
  } catch (const std::bad_alloc&) {
    // Assigning an empty vector gives the memory back, which clear() would not do. The frames
    // recorded so far are lost.
    frames_ = std::vector<YmRegisters>();
    return false;
  }
}

bool SoundRecorder::CompleteFile() {
  if (chip_ == nullptr) return wavFile_->Finish();
  // A YM file is only created now, long after its name was chosen.
  if (NewFile_IsNameTaken(fileName_)) PickFileName();
  ymError_ = Ym6_WriteFile(fileName_, frames_);
  return ymError_ == 0;
}

// wavFile_ stays set after it is finished or has failed, so its error can still be read here.
int SoundRecorder::error() const { return wavFile_ ? wavFile_->error() : ymError_; }

// The status line belongs to the state that is left.
void SoundRecorder::Enter(SoundRecorderState state) {
  g_screenMessages.Remove(std::exchange(messageSlot_, -1));
  state_ = state;
}

void SoundRecorder::ShowElapsedTime() {
  const int seconds = static_cast<int>(samplesRecorded_ / kSampleRate);
  // The text is made anew only when the whole second changes. 65 seconds show as 1:05.
  if (std::exchange(lastShownSeconds_, seconds) == seconds) return;
  g_screenMessages.SetText(
      messageSlot_, Text_Format("Recording %s file. (%d:%02d)", chip_ != nullptr ? "YM" : "WAV",
                                seconds / 60, seconds % 60));
}
