// A host for the machine that has no window: it draws each frame into memory, mixes a nominal
// frame of sound, and takes its input from a script.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/frame.h"
#include "headless/scripted_input.h"

// Builds the machine and is its host for as long as it lives. There is only one machine.
class HeadlessHost {
 public:
  HeadlessHost();  // throws std::bad_alloc
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  ScriptedInput& input() { return input_; }

  // Of the last frame that ended.
  FrameView frame() { return {pixels_.data()}; }
  std::span<const int16_t> samples() const { return samples_; }

 private:
  static void EndFrame();

  ScriptedInput input_;
  std::vector<uint16_t> pixels_ = std::vector<uint16_t>(kFrameWidth * kFrameHeight);
  std::span<const int16_t> samples_;
};
