// Records what the machine plays, a frame at a time: the mixed samples as a WAV file, or the sound
// chip's registers as a YM6 music file. Its progress shows as an on-screen message.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hardware/ym2149.h"
#include "recorders/wav.h"

inline constexpr const char* kSoundFolder = "sound";  // made at start-up

inline constexpr const char* kWaitingForChipText = "Waiting for YM Chip access...";

enum class SoundRecorderState {
  Waiting,  // for the chip to become audible
  Recording,
  Failed,    // the file cannot be written, or memory ran out; no file is left
  CutShort,  // a write failed: the recording stopped, and its file keeps what was written
  Canceled,  // finished while still waiting; no file is made
  Saved,     // finished, and the file is complete
};

class SoundRecorder {
 public:
  // Records `chip` as YM6, from its first audible frame on if `waitForChip`; without a chip, WAV.
  // A WAV file that cannot be created leaves the recorder Failed at once.
  SoundRecorder(Ym2149* chip, bool waitForChip);
  ~SoundRecorder();  // finishes the recording
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  // Call it once a frame, with a mix of kSamplesPerFrame samples.
  void Update(std::span<const int16_t> samples);

  // Ends the recording and completes its file. Gives Saved, Canceled, Failed or CutShort.
  SoundRecorderState Finish();

  SoundRecorderState state() const { return state_; }

  // Finish changes it if another file has taken the name meanwhile.
  const std::string& fileName() const { return fileName_; }

  // Why a CutShort recording stopped, and how long its file is.
  std::string CutShortText() const;

  // Why a Failed recording left no file.
  std::string FailureText() const;

 private:
  void PickFileName();
  void Start();
  void RecordRegisters();
  void RecordSamples(std::span<const int16_t> samples);
  bool MakeRoomForFrame();
  bool CompleteFile();
  int error() const;

  void Enter(SoundRecorderState state);
  void ShowElapsedTime();

  Ym2149* chip_;
  SoundRecorderState state_ = SoundRecorderState::Waiting;
  std::string fileName_;
  int64_t samplesRecorded_ = 0;

  std::optional<WavWriter> wavFile_;
  std::vector<YmRegisters> frames_;
  int ymError_ = 0;  // the errno value of a YM file's failure; a WAV file keeps its own

  int messageSlot_ = -1;
  int lastShownSeconds_ = -1;
};

// The recording in progress, or null.
extern std::unique_ptr<SoundRecorder> g_soundRecorder;
