// The graphics card, as the display needs it: a screen of 800x600, textures to stretch over it,
// and the monitor's vertical blank.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>

inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Rect&) const = default;
};

struct LockedPixels {
  uint16_t* pixels = nullptr;  // null when the lock failed
  int pitch = 0;               // pixels from one line to the next
};

// R5G6B5 pixels that keep their values from one lock to the next.
class Surface {
 public:
  virtual ~Surface() = default;

  virtual LockedPixels Lock() = 0;
  virtual void Unlock() = 0;
};

enum class Filter { Point, Linear };
enum class DeviceStatus { Ready, Lost, NeedsReset };

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  // The screen's own pixels; null when they are not R5G6B5.
  virtual Surface* BackBuffer() = 0;

  // Null when the device has no texture of that size. A texture must not outlive its device.
  virtual std::unique_ptr<Surface> CreateTexture(int width, int height) = 0;

  // What the next Present shows: black, with whatever is drawn after the Clear.
  virtual void Clear() = 0;
  virtual void DrawBackBuffer() = 0;  // each odd line repeats the line above
  virtual void DrawTexture(Surface& texture, Rect source, Rect target, Filter filter) = 0;
  virtual bool Present() = 0;

  // Returns at the end of the next vertical blank; false when the device cannot tell.
  virtual bool WaitForVerticalBlank() = 0;

  virtual DeviceStatus Status() = 0;
  virtual void Reset() = 0;
};

enum class GraphicsFailure { NoInterface = 100, NoDevice = 101, NoTextures = 102 };
using GraphicsDeviceOrFailure = std::variant<std::unique_ptr<GraphicsDevice>, GraphicsFailure>;

// The device that draws in Orvel's window.
GraphicsDeviceOrFailure GraphicsDevice_Open();
