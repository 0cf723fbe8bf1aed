// The renderer's rules with no thought for speed: a beam that draws one slot at a time, a bit at a
// time, and takes each event as it comes to it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "hardware/timed_queue.h"

class RendererModel {
 public:
  struct Frame {
    std::vector<TimedEvent> events;
    std::vector<uint8_t> snapshot;  // word-swapped
    uint32_t videoCounter = 0;
    bool topOpen = false;
    bool bottomOpen = false;
  };

  // Gives the pixels, row after row. The palette and the resolution carry over to the next frame.
  std::vector<uint16_t> Draw(Frame frame);

 private:
  void DisplayLine();
  void Border(int slots);
  void Block();
  void LowPixels(int source, int first, int count);
  void MediumPixels(int source, int first, int count);
  int ColourNumber(int source, int planes, int pixel) const;
  void Slot(uint16_t left, uint16_t right);

  bool EventBefore(int32_t time) const;
  void ApplyEvent();

  std::array<uint16_t, 16> palette_{};
  int resolution_ = 0;

  Frame frame_;
  size_t nextEvent_ = 0;
  std::vector<uint16_t> pixels_;
  int32_t beam_ = 0;
  std::span<const uint8_t> memory_;
  int source_ = 0;
  int blocks_ = 0;
  int borderSlots_ = 0;
  int extraBytes_ = 0;
};
