#include "frontend/startup.h"

#include <algorithm>
#include <filesystem>

#include "floppy/disk_image.h"
#include "frontend/absent_files.h"
#include "frontend/display.h"
#include "frontend/frame_end.h"
#include "frontend/input.h"
#include "frontend/main_loop.h"
#include "frontend/main_window.h"
#include "frontend/pages/disk_manager.h"
#include "frontend/pages/recorder.h"
#include "frontend/rom_image_list.h"
#include "frontend/run_mode.h"
#include "frontend/settings.h"
#include "frontend/sound_output.h"
#include "hardware/dma_sound.h"
#include "hardware/psg.h"
#include "hardware/shifter.h"
#include "machine/machine.h"
#include "machine/scheduler.h"
#include "machine/tos.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "recorders/screenshot.h"
#include "recorders/sound_recorder.h"

namespace fs = std::filesystem;

namespace {

// In the current folder, or else beside the program.
std::string FindDefaultFile(const char* name) {
  std::error_code error;
  if (fs::exists(name, error)) return name;
  const fs::path besideProgram = fs::read_symlink("/proc/self/exe", error).replace_filename(name);
  return fs::exists(besideProgram, error) ? besideProgram.string() : name;
}

// A folder that cannot be made shows when something is to be saved in it.
void CreateOutputFolders() {
  std::error_code ignored;
  for (const char* folder : {kScreenshotFolder, kSoundFolder}) {
    fs::create_directory(folder, ignored);
  }
}

// A disk that the settings name and that does not load is reported, and Orvel's own goes in.
void InsertDisk() {
  const DiskLoadResult loaded = Disk_Load(g_driveAPath);
  if (loaded) return;
  if (!g_driveAPath.empty()) {
    AbsentFiles_NoteDriveA(g_driveAPath, DiskManager_LoadErrorText(g_driveAPath, loaded.error));
  }
  g_driveAPath = FindDefaultFile("OrvelDefault.ST");
  if (!Disk_Load(g_driveAPath)) g_driveAPath.clear();
}

// The list has checked the active TOS; one that changed since then gives way to Orvel's own ROM,
// as no TOS at all does.
void LoadRoms() {
  const char* tos = g_romImageList.GetPath(g_romImageList.FindActive(/*cartridge=*/false));
  if (tos == nullptr || Tos_LoadImage(tos) != TosLoadError::None) {
    Tos_LoadImage(FindDefaultFile("OrvelDefault.ROM"));
  }
  const char* cartridge = g_romImageList.GetPath(g_romImageList.FindActive(/*cartridge=*/true));
  if (cartridge) Cartridge_LoadImage(cartridge);
}

bool OpenDevices(const HostDevices& devices) {
  if (!D3d_Init(devices.openGraphics()) || !Dinput_Init(devices.openInput())) return false;
  SoundOutput_Init(devices.openSound(g_soundConfig.sampleRate, g_soundConfig.channels));
  return true;
}

// The first frame starts at the video base with nothing queued, and the machine as from power-on.
void PowerOn() {
  g_frameEndHook = FrameEnd_Run;
  Video_BeginFrame();
  g_psgWrites.Clear();
  DmaSound_Reset();
  Emu_Reset(/*cold=*/true);
  Emu_Reset(/*cold=*/false);
  Emu_SetRunMode(RunMode::Stopped);
}

// Each step accepts a part that was never brought up.
void Emu_Shutdown() {
  Emu_SetRunMode(RunMode::None);
  SoundOutput_Shutdown();
  Dinput_Release();
  D3d_Release();
  MainWindow_CloseDialogs();
  MainWindow_Destroy();
  Machine_Shutdown();
  Disk_Free();
}

}  // namespace

int Emu_Main(std::span<const std::string> arguments, const HostDevices& devices) {
  const InstanceLock instanceLock;
  if (instanceLock.HeldByAnother()) {
    MessageBox_Show("Already Running...", "Orvel is already running!");
    return 0;
  }
  if (!Machine_Init()) {
    MessageBox_Show("Memory Error...", "Insufficient RAM to run Orvel!");
    return 0;
  }
  Settings_Load();
  CreateOutputFolders();
  Machine_SetRamSize(g_ramSizeIndex);
  InsertDisk();
  LoadRoms();

  MainWindow_Create(std::ranges::count(arguments, "-fullscreen") > 0);
  if (!OpenDevices(devices)) {
    Emu_Shutdown();
    return kExitNoDevice;
  }
  PowerOn();
  MainLoop_Run();
  RecorderPage_FinishAtQuit();
  Emu_Shutdown();
  Settings_Save();
  return 0;
}
