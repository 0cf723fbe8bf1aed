#include "floppy/drive.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "floppy/disk_image.h"
#include "hardware/psg.h"
#include "hardware/timing.h"

namespace {

constexpr uint8_t kPortADriveA = 0x02;  // active low, as is drive B's bit 2

constexpr int32_t kIndexPulseTime = 4 * kMillisecond;
constexpr int64_t kSlideTime = 500 * kMillisecond;
constexpr int64_t kLongAgo = std::numeric_limits<int64_t>::min();

// What the drive holds, as far as it can tell one disk from another.
struct DiskInDrive {
  bool present = false;
  uint32_t loads = 0;
  bool operator==(const DiskInDrive&) const = default;
};

DiskInDrive DiskInDriveNow() { return {.present = !g_driveAPath.empty(), .loads = g_diskLoads}; }

int64_t g_frameStart = 0;  // cycles since the drive's clock started
DiskInDrive g_heldDisk;
int64_t g_sensorCoveredUntil = kLongAgo;
std::optional<int64_t> g_motorStart;

int64_t Now(int32_t cycle) { return g_frameStart + cycle; }

void NoticeDiskChange(int64_t now) {
  if (DiskInDriveNow() == g_heldDisk) return;
  g_heldDisk = DiskInDriveNow();
  g_sensorCoveredUntil = now + kSlideTime;
}

}  // namespace

bool Drive_IsSelected() { return (g_psgRegs[kPsgPortA] & kPortADriveA) == 0; }

bool Drive_IsEmpty() { return Drive_IsSelected() && g_driveAPath.empty(); }

void Drive_StartMotor(int32_t cycle) { g_motorStart = Now(cycle); }

void Drive_StopMotor() { g_motorStart.reset(); }

bool Drive_SeesWriteProtect(int32_t cycle) {
  const int64_t now = Now(cycle);
  NoticeDiskChange(now);
  return Drive_IsSelected() && now >= g_sensorCoveredUntil;
}

// The pulse marks each turn of the disk, so an empty drive gives none.
bool Drive_SeesIndex(int32_t cycle) {
  if (!g_motorStart || !Drive_IsSelected() || g_driveAPath.empty()) return false;
  const int64_t turned = std::max<int64_t>(Now(cycle) - *g_motorStart, 0);
  return turned % kRevolution < kIndexPulseTime;
}

void Drive_EndFrame() {
  g_frameStart += kCyclesPerFrame;
  NoticeDiskChange(g_frameStart);
}

DiskLoadResult Drive_Insert(const std::string& path) {
  const DiskLoadResult loaded = Disk_Load(path);
  if (loaded) g_driveAPath = path;
  return loaded;
}

void Drive_Eject() { g_driveAPath.clear(); }

void Drive_PowerOn() {
  g_heldDisk = DiskInDriveNow();
  g_sensorCoveredUntil = kLongAgo;
}
