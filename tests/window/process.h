// A program that a test has started. It does not outlive the test, even one that crashes.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Process {
 public:
  // Its standard output and error go to `log`.
  Process(const std::vector<std::string>& command, std::filesystem::path log);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Nothing while it runs; minus the signal's number if one has killed it.
  std::optional<int> ExitCode();

  void Signal(int signal);
  std::string Output() const;

 private:
  std::filesystem::path log_;
  pid_t id_;
  std::optional<int> exitCode_;
};
