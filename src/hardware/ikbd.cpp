#include "hardware/ikbd.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <initializer_list>

#include "hardware/input_source.h"
#include "hardware/keymap.h"

namespace {

// The first bytes of packets.
constexpr uint8_t kKeyReleased = 0x80;  // with the key's scan code
constexpr uint8_t kResetDone = 0xF1;    // the self-test passed
constexpr uint8_t kMousePacket = 0xF8;  // with the buttons
constexpr uint8_t kRightButton = 0x01;
constexpr uint8_t kLeftButton = 0x02;
constexpr uint8_t kTimePacket = 0xFC;
constexpr uint8_t kJoysticksPacket = 0xFD;
constexpr uint8_t kJoystick1Packet = 0xFF;

enum IkbdCommand : uint8_t {
  kSetMouseButtonAction = 0x07,
  kSetRelativeMouse = 0x08,
  kSetAbsoluteMouse = 0x09,
  kSetMouseKeycodeMode = 0x0A,
  kSetMouseThreshold = 0x0B,
  kSetMouseScale = 0x0C,
  kLoadMousePosition = 0x0E,
  kResume = 0x11,
  kDisableMouse = 0x12,
  kSetJoystickEvents = 0x14,
  kSetJoystickInterrogation = 0x15,
  kInterrogateJoysticks = 0x16,
  kSetJoystickMonitoring = 0x17,
  kSetJoystickKeycodeMode = 0x19,
  kDisableJoysticks = 0x1A,
  kSetTime = 0x1B,
  kInterrogateTime = 0x1C,
  kLoadMemory = 0x20,
  kReadMemory = 0x21,
  kExecute = 0x22,
  kReset = 0x80,
};
constexpr uint8_t kResetConfirmation = 0x01;

// A memory load names an address and then counts the data bytes that follow.
constexpr int kLoadMemoryHeader = 3;

struct JoystickKey {
  uint8_t dik;
  uint8_t bit;
};
constexpr std::array<JoystickKey, 6> kJoystickKeys = {{
    {kDikUp, kJoystickUp},
    {kDikDown, kJoystickDown},
    {kDikLeft, kJoystickLeft},
    {kDikRight, kJoystickRight},
    {kDikLeftControl, kJoystickFire},
    {kDikRightControl, kJoystickFire},
}};

class OutputQueue {
 public:
  bool Empty() const { return count_ == 0; }

  // All of the packet or none of it: after half a packet, the 68000 would misread what follows.
  bool Push(std::initializer_list<uint8_t> packet) {
    if (count_ + packet.size() > UINT8_MAX) return false;
    for (const uint8_t byte : packet) bytes_[(oldest_ + count_++) % bytes_.size()] = byte;
    return true;
  }

  uint8_t Pop() {
    if (Empty()) return 0;
    --count_;
    return bytes_[oldest_++];
  }

 private:
  std::array<uint8_t, 256> bytes_{};
  uint8_t oldest_ = 0;
  uint8_t count_ = 0;
};

struct Modes {
  bool mouseEnabled = true;
  bool mouseRelative = true;  // in absolute mode nothing is reported
  bool joystickEnabled = true;
  bool joystickEvents = true;  // or else only on interrogation
};

// What the mouse has done that no packet has told yet.
struct MouseBacklog {
  int dx = 0;
  int dy = 0;
  bool buttonChanged = false;
};

OutputQueue g_ikbdQueue;
Modes g_ikbdModes;
uint8_t g_ikbdCommand = 0;
int g_ikbdParamsPending = 0;
int g_ikbdParamsTaken = 0;

KeySet g_keysDown;
uint8_t g_lastJoystickBits = 0;
MouseBacklog g_mouseBacklog;

// --- Reports ---

uint8_t JoystickBitsOf(const KeySet& keys) {
  uint8_t bits = 0;
  for (const auto [dik, bit] : kJoystickKeys) bits |= keys[dik] ? bit : 0;
  return bits;
}

void ReportKeys(const KeyboardState& keys) {
  if (keys.changed.none()) return;
  for (size_t dik = 0; dik < g_dikToSt.size(); ++dik) {
    if (!keys.changed[dik] || g_dikToSt[dik] == 0) continue;
    const uint8_t code = g_dikToSt[dik] | (keys.down[dik] ? 0 : kKeyReleased);
    g_ikbdQueue.Push({code});
  }
}

void ReportJoystickEvent(const KeyboardState& keys, uint8_t joystickBits) {
  const bool changed = joystickBits != g_lastJoystickBits || JoystickBitsOf(keys.changed) != 0;
  g_lastJoystickBits = joystickBits;
  if (!changed || !g_ikbdModes.joystickEnabled || !g_ikbdModes.joystickEvents) return;

  const uint8_t state = JoystickBitsOf(keys.down) | joystickBits;
  g_ikbdQueue.Push({kJoystick1Packet, state});
}

int AddMotion(int backlog, int motion) {
  constexpr int64_t kLimit = 1 << 24;
  return std::clamp(int64_t{backlog} + motion, -kLimit, kLimit);
}

// A packet has a signed byte for each axis; what does not fit goes into the next ones.
void ReportMouse(const MouseState& mouse) {
  MouseBacklog& backlog = g_mouseBacklog;
  if (!g_ikbdModes.mouseEnabled || !g_ikbdModes.mouseRelative) {
    backlog = {};
    return;
  }
  backlog = {AddMotion(backlog.dx, mouse.dx), AddMotion(backlog.dy, mouse.dy),
             backlog.buttonChanged || mouse.leftChanged || mouse.rightChanged};
  if (backlog.dx == 0 && backlog.dy == 0 && !backlog.buttonChanged) return;

  const uint8_t header =
      kMousePacket | (mouse.leftDown ? kLeftButton : 0) | (mouse.rightDown ? kRightButton : 0);
  const int dx = std::clamp(backlog.dx, INT8_MIN, INT8_MAX);
  const int dy = std::clamp(backlog.dy, INT8_MIN, INT8_MAX);
  if (g_ikbdQueue.Push({header, static_cast<uint8_t>(dx), static_cast<uint8_t>(dy)})) {
    backlog = {backlog.dx - dx, backlog.dy - dy, false};
  }
}

void Ikbd_ReportJoysticks() {
  const uint8_t joystickBits = g_inputSource != nullptr ? g_inputSource->JoystickBits() : 0;
  const uint8_t state = JoystickBitsOf(g_keysDown) | joystickBits;
  g_ikbdQueue.Push({kJoysticksPacket, 0, state});
}

// The last two decimal digits, one in each half of the byte.
constexpr uint8_t ToBcd(int64_t number) {
  return static_cast<uint8_t>(number / 10 % 10 << 4 | number % 10);
}

void Ikbd_ReportTime() {
  using namespace std::chrono;
  const local_seconds now = g_inputSource != nullptr ? g_inputSource->Now() : local_seconds{};
  const local_days today = floor<days>(now);
  const year_month_day date{today};
  const hh_mm_ss time{now - today};
  g_ikbdQueue.Push({kTimePacket, ToBcd(int{date.year()}), ToBcd(unsigned{date.month()}),
                    ToBcd(unsigned{date.day()}), ToBcd(time.hours().count()),
                    ToBcd(time.minutes().count()), ToBcd(time.seconds().count())});
}

// --- Commands ---

void Ikbd_Reset() {
  g_ikbdModes = {};
  g_ikbdQueue.Push({kResetDone});
}

// The parameters are consumed, and have no effect.
constexpr int ParameterCount(uint8_t command) {
  switch (command) {
    case kSetMouseButtonAction:
    case kSetJoystickMonitoring:
    case kReset: return 1;
    case kSetMouseKeycodeMode:
    case kSetMouseThreshold:
    case kSetMouseScale:
    case kReadMemory:
    case kExecute: return 2;
    case kLoadMemory: return kLoadMemoryHeader;
    case kSetAbsoluteMouse: return 4;
    case kLoadMousePosition: return 5;
    case kSetJoystickKeycodeMode:
    case kSetTime: return 6;
    default: return 0;
  }
}

void TakeParameter(uint8_t byte) {
  --g_ikbdParamsPending;
  if (g_ikbdCommand == kLoadMemory && ++g_ikbdParamsTaken == kLoadMemoryHeader) {
    g_ikbdParamsPending = byte;
  }
}

void RunCommand(uint8_t command) {
  // Any command to a device wakes it.
  if (command >= kSetMouseButtonAction && command <= kResume) g_ikbdModes.mouseEnabled = true;
  if (command >= kSetJoystickEvents && command <= kInterrogateJoysticks) {
    g_ikbdModes.joystickEnabled = true;
  }

  switch (command) {
    case kSetRelativeMouse:
    case kSetMouseKeycodeMode: g_ikbdModes.mouseRelative = true; break;
    case kSetAbsoluteMouse: g_ikbdModes.mouseRelative = false; break;
    case kDisableMouse: g_ikbdModes.mouseEnabled = false; break;
    case kSetJoystickEvents: g_ikbdModes.joystickEvents = true; break;
    case kSetJoystickInterrogation: g_ikbdModes.joystickEvents = false; break;
    case kInterrogateJoysticks: Ikbd_ReportJoysticks(); break;
    case kDisableJoysticks: g_ikbdModes.joystickEnabled = false; break;
    case kInterrogateTime: Ikbd_ReportTime(); break;
    default: break;
  }
}

}  // namespace

void Ikbd_WriteData(uint8_t byte) {
  if (g_ikbdParamsPending == 0) {
    g_ikbdCommand = byte;
    g_ikbdParamsPending = ParameterCount(byte);
    g_ikbdParamsTaken = 0;
    RunCommand(byte);
  } else if (g_ikbdCommand != kReset) {
    TakeParameter(byte);
  } else {
    g_ikbdParamsPending = 0;  // any other byte is dropped with the reset
    if (byte == kResetConfirmation) Ikbd_Reset();
  }
}

void Ikbd_Poll() {
  if (g_inputSource == nullptr || !g_inputSource->IsLive()) return;
  const KeyboardState keys = g_inputSource->PollKeyboard();
  g_keysDown = keys.down;
  ReportKeys(keys);
  ReportJoystickEvent(keys, g_inputSource->JoystickBits());
  ReportMouse(g_inputSource->PollMouse());
}

bool Ikbd_HasData() { return !g_ikbdQueue.Empty(); }

uint8_t Ikbd_Pop() { return g_ikbdQueue.Pop(); }
