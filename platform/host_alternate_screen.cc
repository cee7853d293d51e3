#include "platform/host_alternate_screen.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string_view>

namespace tarn::platform {

namespace {

// Reached from signal handlers, hence a plain static.
volatile std::sig_atomic_t gScreenFd = -1;     // the terminal on its alternate screen
volatile std::sig_atomic_t gSuspendedFd = -1;  // the same, while the process is stopped

// 1049: the cursor saved, the alternate screen taken and cleared; undone
// in reverse on leaving.
constexpr std::string_view kEnter = "\x1b[?1049h";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?25h\x1b[?1049l";

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

}  // namespace

void EnterAlternateScreen(int fd) {
  if (gScreenFd >= 0 || !isatty(fd)) return;
  WriteAll(fd, kEnter);
  gScreenFd = fd;
}

void LeaveAlternateScreen() {
  const int fd = gScreenFd;
  if (fd < 0) return;
  gScreenFd = -1;
  const int savedErrno = errno;  // a signal handler must leave errno as it found it
  WriteAll(fd, kLeave);
  errno = savedErrno;
}

bool AlternateScreenOn() {
  return gScreenFd >= 0;
}

void SuspendAlternateScreen() {
  gSuspendedFd = gScreenFd;
  LeaveAlternateScreen();
}

bool ResumeAlternateScreen() {
  const int fd = gSuspendedFd;
  if (fd < 0) return false;
  gSuspendedFd = -1;
  const int savedErrno = errno;
  WriteAll(fd, kEnter);
  errno = savedErrno;
  gScreenFd = fd;
  return true;
}

}  // namespace tarn::platform
