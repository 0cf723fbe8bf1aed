/*
 * Starts a program with its output sent to a log, and tracks it until it is reaped. ExitCode reaps
 * it and keeps the result; Signal and the destructor ask it first, so neither signals an id that
 * the system may have reused.
 */
#include "window/process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <utility>

#include "support/files.h"

namespace {

pid_t Spawn(std::vector<std::string> command, const std::filesystem::path& log) {
  // The extra element stays null, which ends the list for execvp.
  std::vector<char*> arguments(command.size() + 1);
  for (size_t i = 0; i < command.size(); ++i) arguments[i] = command[i].data();
  const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const pid_t id = fork();
  if (id == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execvp(arguments[0], arguments.data());
    // Reached only if execvp fails; _exit skips the exit handlers and unflushed buffers copied
    // from the parent.
    _exit(127);
  }
  close(output);
  return id;
}

}  // namespace

Process::Process(const std::vector<std::string>& command, std::filesystem::path log)
    : log_(std::move(log)), id_(Spawn(command, log_)) {
  if (id_ < 0) exitCode_ = 127;
}

Process::~Process() {
  if (ExitCode()) return;
  Signal(SIGKILL);
  waitpid(id_, nullptr, 0);
}

std::optional<int> Process::ExitCode() {
  int status = 0;
  if (!exitCode_ && waitpid(id_, &status, WNOHANG) == id_) {
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  return exitCode_;
}

void Process::Signal(int signal) {
  if (!ExitCode()) kill(id_, signal);
}

std::string Process::Output() const {
  const Bytes bytes = ReadFile(log_);
  return {bytes.begin(), bytes.end()};
}
