// Graphics, input and sound devices that a test can look into, and make fail.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics_device.h"
#include "platform/input_device.h"
#include "platform/message_box.h"
#include "platform/sound_device.h"

// Takes the user's place at the message boxes.
struct BoxLog {
  // The hook holds `this`, so the log must stay at its address while it is installed. `answer` is
  // read anew at each box, so a test can change it between two of them.
  BoxLog() {
    g_messageBoxHook = [this](const Message& message) {
      boxes.push_back(message.caption + ": " + message.text);
      return answer;
    };
  }
  ~BoxLog() { g_messageBoxHook = nullptr; }

  std::vector<std::string> boxes;
  bool answer = true;
};

// Its lines are padded, as a real card's may be.
struct FakeSurface : Surface {
  // `pitch` is declared before `pixels`, so it is ready when the buffer is sized by it: a width of
  // 64 gives lines of 72 pixels.
  FakeSurface(int width, int height, const bool& failing)
      : pitch(width + 8), pixels(pitch * height), locksFail(failing) {}

  LockedPixels Lock() override {
    // A lock that is made to fail leaves `locked` as it was. A second lock without an Unlock in
    // between gets the same empty result.
    if (locksFail || std::exchange(locked, true)) return {};
    return {pixels.data(), pitch};
  }
  void Unlock() override { locked = false; }

  int pitch;
  std::vector<uint16_t> pixels;
  // Refers to the device's own flag, so raising it also reaches the surfaces made earlier.
  const bool& locksFail;
  bool locked = false;
};

struct Card {
  bool r5g6b5BackBuffer = true;
  int largestTexture = 1024;
  bool squareTexturesOnly = false;
};

// Draws on a screen in memory, with point sampling.
struct FakeGraphics : GraphicsDevice {
  explicit FakeGraphics(Card abilities = {}) : card(abilities) {}

  Surface* BackBuffer() override { return card.r5g6b5BackBuffer ? &backBuffer : nullptr; }

  std::unique_ptr<Surface> CreateTexture(int width, int height) override {
    if (width > card.largestTexture || (card.squareTexturesOnly && width != height)) return nullptr;
    return std::make_unique<FakeSurface>(width, height, locksFail);
  }

  void Clear() override { std::ranges::fill(screen, 0); }

  void DrawBackBuffer() override {
    for (int y = 0; y < kScreenHeight; ++y) {
      std::copy_n(&backBuffer.pixels[(y & ~1) * backBuffer.pitch], kScreenWidth,
                  &screen[y * kScreenWidth]);
    }
  }

  void DrawTexture(Surface& texture, Rect source, Rect target, Filter filter) override {
    const auto& surface = static_cast<FakeSurface&>(texture);
    for (int y = 0; y < target.height; ++y) {
      for (int x = 0; x < target.width; ++x) {
        // The divisions round down: with a source 320 wide and a target 640 wide, x = 4 and x = 5
        // both read column 2. `at` throws when an index falls outside its buffer.
        screen.at((target.y + y) * kScreenWidth + target.x + x) =
            surface.pixels.at((source.y + y * source.height / target.height) * surface.pitch +
                              source.x + x * source.width / target.width);
      }
    }
    filters.push_back(filter);
  }

  bool Present() override { return Note('P', !presentsFail); }
  bool WaitForVerticalBlank() override { return Note('v', !waitsFail); }
  DeviceStatus Status() override { return status(); }
  void Reset() override { Note('R', true); }

  // Failing calls leave their letter too. Two frames presented without a wait for the vertical
  // blank read "PP".
  bool Note(char call, bool result) {
    calls += call;
    return result;
  }

  Card card;
  bool locksFail = false;
  bool presentsFail = false;
  bool waitsFail = false;
  // A function rather than a value, so that the answer can change from one call to the next.
  std::function<DeviceStatus()> status = [] { return DeviceStatus::Ready; };

  FakeSurface backBuffer{kScreenWidth, kScreenHeight, locksFail};
  std::vector<uint16_t> screen = std::vector<uint16_t>(kScreenWidth * kScreenHeight);
  std::vector<Filter> filters;  // of each texture drawn
  std::string calls;
};

struct FakeInput : InputDevice {
  void Acquire() override { acquired = true; }
  void Unacquire() override { acquired = false; }

  std::optional<HostKeys> ReadKeyboard() override { return IfAcquired(keys); }
  // Reading does not use up the movement: dx and dy stay until the test sets them again.
  std::optional<HostMouse> ReadMouse() override { return IfAcquired(mouse); }
  bool IsHeld(uint8_t key) override { return keys[key]; }
  std::optional<HostKeys> TakePress(uint8_t key) override {
    // Emptied as it is taken, so one press is reported once. A key that was not pressed gets an
    // empty entry, and nullopt.
    return std::exchange(presses[key], std::nullopt);
  }

  bool AcquireJoystick() override { return joystickOpen = joystick.has_value(); }
  std::optional<HostJoystick> ReadJoystick() override {
    return joystickOpen ? joystick : std::nullopt;
  }

  // `set` returns the whole set, so the press keeps a picture of all keys held at that moment.
  // With Shift pressed before F11, the F11 entry still shows Shift after both are let go.
  void Press(uint8_t key) { presses[key] = keys.set(key); }

  template <typename T>
  std::optional<T> IfAcquired(const T& state) const {
    return acquired ? std::optional(state) : std::nullopt;
  }

  bool acquired = false;
  HostKeys keys;
  std::map<uint8_t, std::optional<HostKeys>> presses;
  HostMouse mouse;
  std::optional<HostJoystick> joystick;
  bool joystickOpen = false;
};

// Plays `step` samples whenever it is waited for.
struct FakeSound : SoundDevice {
  void Play() override { playing = true; }
  void Stop() override { playing = false; }
  void Clear() override {
    std::ranges::fill(ring, 0);
    cursor = 0;
  }

  std::optional<int> PlayCursor() override {
    return cursorFails ? std::nullopt : std::optional(cursor);
  }

  void WaitForProgress(int) override {
    ++waits;
    // A stopped card makes no progress, however often it is waited for, but the wait is still
    // counted.
    if (playing) Advance(step);
  }

  RingWrite Write(int position, std::span<const int16_t> samples) override {
    if (lost) return RingWrite::BufferLost;
    // Positions past the end wrap round to the start of the ring. A lost buffer takes no samples
    // and logs no block.
    for (const int16_t sample : samples) ring[position++ % kRingSamples] = sample;
    blocks.push_back(samples.size());
    return RingWrite::Done;
  }

  bool Restore() override {
    // A lost buffer that is not restorable stays lost, and a buffer that was not lost reports
    // success.
    lost = lost && !restorable;
    return !lost;
  }

  void Advance(int samples) {
    for (int i = 0; i < samples; ++i) {
      // A sample is wiped as it is played, so a part of the ring that is not refilled in time is
      // heard as silence on the next round. Tests also call this directly, to play a chosen amount
      // whether or not the card is playing.
      played.push_back(std::exchange(ring[cursor], 0));
      cursor = (cursor + 1) % kRingSamples;
    }
  }

  int step = 512;
  bool cursorFails = false;
  bool lost = false;
  bool restorable = true;

  bool playing = false;
  int cursor = 0;
  int waits = 0;
  std::vector<int16_t> ring = std::vector<int16_t>(kRingSamples);
  std::vector<int16_t> played;
  std::vector<int> blocks;  // the size of each write
};

// Hands a device to its module's Init, which keeps it, and gives the test a view of it.
template <typename Device, typename Init>
Device& Install(Init init, std::unique_ptr<Device> device = std::make_unique<Device>()) {
  // Taken before the move, which empties `device` but leaves the object where it is. The view is
  // good for as long as the module keeps the device.
  Device& view = *device;
  init(std::move(device));
  return view;
}
