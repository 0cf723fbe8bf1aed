// Runs a ROM for a number of frames, with no window and as fast as it will go, and writes out the
// last picture, the RAM and the sound.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "common/text.h"
#include "cpu/cpu_core.h"
#include "headless/headless_host.h"
#include "machine/machine.h"
#include "machine/tos.h"
#include "run_machine/input_script.h"
#include "run_machine/options.h"
#include "run_machine/output_file.h"

namespace {

void SetUpMachine(const Options& options) {
  g_machineType = options.machineType;
  Machine_SetRamSize(options.ramSizeIndex);
  Tos_LoadImage(options.rom);
  if (!g_tosLoaded) throw std::runtime_error(options.rom + " is unreadable or not a TOS image");
  if (!options.disk.empty()) InputScript_InsertDisk(options.disk);
  Emu_Reset(/*cold=*/true);
}

// Gives what went wrong, or an empty text. Out of line, the loop has the registers to itself, so
// that what a frame costs here is what it costs the machine.
[[gnu::noinline]] std::string RunFrames(int frames, const InputScript& script, HeadlessHost& host,
                                        OutputFile& sound) {
  for (int frame = 0; frame < frames; ++frame) {
    script.Play(frame, host.input());
    if (const uint32_t result = Machine_RunFrame(); result != kCpuSliceDone) {
      return Text_Format("the CPU %s in frame %d, at PC %06X",
                         result == kCpuHalted ? "halted" : "lost its program", frame,
                         g_cpu.pc & kAddressMask);
    }
    sound.WriteSamples(host.samples());
  }
  return "";
}

void Run(const Options& options) {
  HeadlessHost host;
  host.input().SetTime(options.time);
  SetUpMachine(options);
  InputScript script;
  if (!options.input.empty()) script.Load(options.input);
  OutputFile picture(options.frameOut);
  OutputFile ram(options.ramOut);
  OutputFile sound(options.soundOut);

  const auto start = std::chrono::steady_clock::now();
  const std::string failure = RunFrames(options.frames, script, host, sound);
  const std::chrono::duration<double, std::micro> time = std::chrono::steady_clock::now() - start;

  // After a crash these are wanted most of all.
  picture.WritePicture(host.frame());
  ram.WriteRam();
  for (OutputFile* file : {&picture, &ram, &sound}) file->Close();
  if (!failure.empty()) throw std::runtime_error(failure);
  std::printf("us_per_frame %.2f\n", time.count() / options.frames);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Run(Options_Parse({argv + 1, argv + argc}));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "run_machine: %s\n", error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
