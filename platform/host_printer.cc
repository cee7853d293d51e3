#include "platform/host_printer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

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
      stream_ = popen(command_.c_str(), "w");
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
  void Close() {
    if (stream_ == nullptr) return;
    if (piped_) {
      pclose(stream_);
    } else {
      std::fclose(stream_);
    }
    stream_ = nullptr;
  }

  std::string file_, command_;
  std::FILE* stream_ = nullptr;
  bool piped_ = false;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<PrinterDevice> OpenHostPrinter(const std::string& file,
                                               const std::string& command) {
  return std::make_unique<HostPrinter>(file, command);
}

}  // namespace tarn::platform
