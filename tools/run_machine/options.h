// The command line of run_machine.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "headless/scripted_input.h"
#include "machine/machine.h"

// A path is empty when its option was not given.
struct Options {
  std::string rom;
  std::string disk;
  std::string input;
  std::string frameOut;
  std::string ramOut;
  std::string soundOut;
  uint32_t machineType = g_machineType;
  uint32_t ramSizeIndex = g_ramSizeIndex;
  int frames = 0;
  std::chrono::local_seconds time = kScriptedInputStartTime;  // where the machine's clock starts
};

// Throws std::runtime_error, saying what is wrong and how the program is used.
Options Options_Parse(std::span<char* const> arguments);
