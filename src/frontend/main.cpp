// Orvel, an Atari ST emulator. Usage: orvel [-fullscreen]

#include <string>
#include <vector>

#include "frontend/startup.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return Emu_Main(arguments);
}
