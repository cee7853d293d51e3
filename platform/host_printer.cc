#include "platform/host_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

extern char** environ;

namespace tarn::platform {

namespace {

class HostPrinter final : public PrinterDevice {
 public:
  HostPrinter(std::string file, std::string command)
      : file_(std::move(file)), command_(std::move(command)) {}
  ~HostPrinter() override { Close(); }
  HostPrinter(const HostPrinter&) = delete;
  HostPrinter& operator=(const HostPrinter&) = delete;

  void Write(std::uint8_t byte) override {
    if (!Open()) return;
    std::fputc(byte, stream_);
  }
  void Flush() override {
    if (stream_ != nullptr) std::fflush(stream_);
  }

 private:
  bool Open() {
    if (stream_ != nullptr) return true;
    if (failed_) return false;
    if (!command_.empty()) {
      // A printer command that ends early must not end the interpreter.
      std::signal(SIGPIPE, SIG_IGN);
      stream_ = StartCommand();
      piped_ = stream_ != nullptr;
    } else {
      stream_ = std::fopen(file_.c_str(), "ab");
    }
    failed_ = stream_ == nullptr;
    if (failed_) {
      // DOS's printer has no way to report this; the user hears of it once.
      const char* reason = std::strerror(errno);
      std::fprintf(stderr, "%s: the printer %s %s cannot be opened (%s): printer output is lost\n",
                   program_invocation_short_name, command_.empty() ? "file" : "command",
                   command_.empty() ? file_.c_str() : command_.c_str(), reason);
    }
    return !failed_;
  }
  // The command runs under the shell with its standard input on a pipe,
  // as popen would run it, but with the signals the interpreter ignores for
  // its own sake (SIGPIPE, SIGXFSZ) back at their usual actions: ignored
  // signals stay ignored across exec, and a pipeline in the command whose
  // reader stops early would complain instead of ending quietly.
  std::FILE* StartCommand() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    char shell[] = "sh";
    char dashC[] = "-c";
    char* argv[] = {shell, dashC, command_.data(), nullptr};
    const int rc = posix_spawn(&child_, "/bin/sh", &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[0]);
    if (rc != 0) {
      close(ends[1]);
      errno = rc;
      return nullptr;
    }
    std::FILE* stream = fdopen(ends[1], "w");
    if (stream == nullptr) {
      const int e = errno;
      close(ends[1]);
      Wait();
      errno = e;
    }
    return stream;
  }
  void Wait() {
    int status = 0;
    while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  void Close() {
    if (stream_ == nullptr) return;
    std::fclose(stream_);
    if (piped_) Wait();
    stream_ = nullptr;
  }

  std::string file_, command_;
  std::FILE* stream_ = nullptr;
  pid_t child_ = 0;
  bool piped_ = false;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<PrinterDevice> OpenHostPrinter(const std::string& file,
                                               const std::string& command) {
  return std::make_unique<HostPrinter>(file, command);
}

}  // namespace tarn::platform
