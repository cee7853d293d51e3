/*
 * Turns a window resize into a counter and a readable pipe, so that a blocked read can wake and a
 * later check can see the change. The handler and direct callers both go through NoteWindowChange.
 * Until InstallWindowSignal has made the pipe, changes are only counted.
 */
#include "platform/host_window.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace tarn::platform {

namespace {

// Reached from the signal handler, hence plain statics.
std::atomic<unsigned> gChanges{0};
int gWakePipe[2] = {-1, -1};
bool gInstalled = false;

void OnWindowChange(int) {
  NoteWindowChange();
}

}  // namespace

void NoteWindowChange() {
  // The handler may interrupt code that is about to test errno, which write can overwrite.
  const int savedErrno = errno;
  gChanges.fetch_add(1, std::memory_order_relaxed);
  if (gWakePipe[1] >= 0) {
    const char byte = 1;
    // On a full pipe this fails instead of blocking; the pipe is readable already.
    [[maybe_unused]] const ssize_t n = write(gWakePipe[1], &byte, 1);
  }
  errno = savedErrno;
}

void InstallWindowSignal() {
  if (gInstalled) return;
  gInstalled = true;
  if (pipe2(gWakePipe, O_NONBLOCK | O_CLOEXEC) != 0) gWakePipe[0] = gWakePipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnWindowChange;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
}

WindowSize QueryWindowSize(int fd) {
  struct winsize w {};
  if (ioctl(fd, TIOCGWINSZ, &w) != 0 || w.ws_row == 0 || w.ws_col == 0) return {};
  return {w.ws_row, w.ws_col};
}

unsigned WindowChanges() {
  return gChanges.load(std::memory_order_relaxed);
}

int WindowWakeFd() {
  return gWakePipe[0];
}

void DrainWindowWake() {
  if (gWakePipe[0] < 0) return;
  std::array<char, 64> bytes;
  while (read(gWakePipe[0], bytes.data(), bytes.size()) > 0) {
  }
}

}  // namespace tarn::platform
