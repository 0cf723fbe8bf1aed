/*
 * Starts and finishes sound recordings, saves screenshots, and words the outcome in the three
 * lines of g_recorderStatus. A sound recording lives in g_soundRecorder from StartRecording until
 * it is stopped, found to have failed, or finished at quit; g_soundRecording is the flag that the
 * page's button follows. Failures are found by asking the recorder for its state, when a recording
 * starts and when the page opens.
 */
#include "frontend/pages/recorder.h"

#include <utility>

#include "common/text.h"
#include "hardware/ym2149.h"
#include "platform/message_box.h"
#include "recorders/new_file.h"
#include "recorders/screenshot.h"
#include "recorders/sound_recorder.h"

bool g_screenshotGif = true;
bool g_recordWav = true;
bool g_waitYmWrite = true;
bool g_soundRecording = false;
bool g_movieRecording = false;
RecorderStatus g_recorderStatus;

namespace {

StatusLine ErrorLine(std::string text) { return {std::move(text), /*isError=*/true}; }

// Both no recorder and a recorder that has begun to write give false.
bool IsWaitingForChip() {
  return g_soundRecorder && g_soundRecorder->state() == SoundRecorderState::Waiting;
}

// Replaces the movie and sound lines whole, so an outcome must be written after this call, not
// before.
void RecorderPage_UpdateStatus() {
  g_recorderStatus.movie = {g_movieRecording ? "MOVIE is actually recording !" : ""};
  g_recorderStatus.sound = {!g_soundRecording    ? ""
                            : IsWaitingForChip() ? kWaitingForChipText
                                                 : "SOUND is actually recording !"};
}

// The texts are read from the recorder after Finish, so the caller destroys it only afterwards. A
// state without a case of its own is reported as a failure.
StatusLine FinishRecording(SoundRecorder& recorder) {
  switch (recorder.Finish()) {
    case SoundRecorderState::Saved:
      return {Text_Format("Music file %s saved.", recorder.fileName().c_str())};
    case SoundRecorderState::Canceled: return {"Recording canceled."};
    case SoundRecorderState::CutShort: return ErrorLine(recorder.CutShortText());
    default: return ErrorLine(recorder.FailureText());
  }
}

void StopRecording() {
  // Cleared first, so that the update blanks the sound line. The outcome then goes into it, and
  // the recorder is released last because the outcome is read from it.
  g_soundRecording = false;
  RecorderPage_UpdateStatus();
  if (g_soundRecorder) g_recorderStatus.sound = FinishRecording(*g_soundRecorder);
  g_soundRecorder.reset();
}

void StopRecordingIfFailed() {
  if (!g_soundRecorder) return;
  const SoundRecorderState state = g_soundRecorder->state();
  if (state == SoundRecorderState::Failed || state == SoundRecorderState::CutShort) StopRecording();
}

// A recording that waits for the chip has no file yet, and may never have one.
std::string StartedText(const SoundRecorder& recorder) {
  if (recorder.state() == SoundRecorderState::Waiting) return kWaitingForChipText;
  return Text_Format("Recording music file %s ...", recorder.fileName().c_str());
}

void StartRecording() {
  g_soundRecording = true;
  g_soundRecorder.reset();  // an open file is finished before the next name is picked
  // The format and the wait are read only here, so changing them during a recording affects the
  // next one. A null chip selects WAV.
  g_soundRecorder =
      std::make_unique<SoundRecorder>(g_recordWav ? nullptr : &g_ym2149, g_waitYmWrite);
  g_recorderStatus.sound = {StartedText(*g_soundRecorder)};
  // A recorder can fail as it is created. The failure then replaces the line just set, and the
  // flag returns to false, so the button offers a new start.
  StopRecordingIfFailed();
}

}  // namespace

void RecorderPage_ResetStatus() {
  const int colors = Screenshot_ColorCount();
  g_recorderStatus.screenshot = {
      Text_Format("Screen Shot Preview (%d colour%s) :", colors, colors == 1 ? "" : "s")};
  RecorderPage_UpdateStatus();
  StopRecordingIfFailed();  // the disk may have filled up while the machine ran
}

void RecorderPage_SaveScreenshot() {
  const ScreenshotResult result = Screenshot_Save(g_screenshotGif);
  // The path is told either way; a failure adds its error and turns the caption into an error
  // line.
  g_recorderStatus.screenshot =
      result.saved ? StatusLine{result.path + " saved."}
                   : ErrorLine(NewFile_CannotCreateText(result.path, result.error));
}

void RecorderPage_ToggleMovie() {
  g_movieRecording = !g_movieRecording;
  RecorderPage_UpdateStatus();
}

void RecorderPage_ToggleSound() {
  if (g_soundRecording) {
    StopRecording();
  } else {
    StartRecording();
  }
}

void RecorderPage_FinishAtQuit() {
  if (!g_soundRecorder) return;
  // Holds its own copy of the text, since the recorder is destroyed before the box is shown. A
  // canceled recording is not an error, so it gets a warning.
  const StatusLine outcome = FinishRecording(*g_soundRecorder);
  const bool saved = g_soundRecorder->state() == SoundRecorderState::Saved;
  g_soundRecorder.reset();
  if (!saved) {
    MessageBox_Show("Sound Recorder", outcome.text,
                    outcome.isError ? MessageKind::Error : MessageKind::Warning);
  }
}
