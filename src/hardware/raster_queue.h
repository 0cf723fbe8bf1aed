// The frame's writes whose effect depends on where the beam is. The Shifter's registers and the
// screen-write loggers append them; the renderer replays them.
#pragma once

#include <cstdint>

#include "common/byte_order.h"
#include "hardware/timed_queue.h"

// A record's code holds one of these in its low half, and the data written in its high half.
enum class RasterEvent : uint16_t {
  ScreenWord,    // value: the RAM address
  ScreenByte,    // value: the RAM address
  Palette,       // value: the colour's number
  Resolution,    // data: 0-3
  VideoPointer,  // value: the RAM address that the picture goes on from
  LeftBorderOpen,
  RightBorderOpen,
  LineMinus106,  // the Shifter stops fetching this line early, by so many bytes
  LineMinus2,
};

constexpr uint32_t RasterCode(RasterEvent kind, uint16_t data = 0) {
  return MakeLong(data, static_cast<uint16_t>(kind));
}
constexpr RasterEvent KindOf(const TimedEvent& event) {
  return static_cast<RasterEvent>(event.code & 0xFFFF);
}
constexpr uint16_t DataOf(const TimedEvent& event) { return event.code >> 16; }

// Twice what the bus can write in a frame.
inline TimedQueue<80130> g_rasterEvents;
