#include "platform/host_terminal_mode.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace tarn::platform {

namespace {

// Reached from signal handlers, hence plain statics (see the header).
struct termios gSavedModes;
volatile std::sig_atomic_t gRawFd = -1;   // the terminal in raw mode, -1 = none
volatile std::sig_atomic_t gWantRaw = 0;  // raw mode to be taken back after a stop
volatile std::sig_atomic_t gTermination = 0;
int gWakePipe[2] = {-1, -1};  // written by the termination handler
bool gHandlersInstalled = false;
bool gModesSaved = false;  // the modes found at start, kept for every way out

struct termios RawModes(const struct termios& saved) {
  struct termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

void RestoreModes() {
  const int fd = gRawFd;
  if (fd >= 0) tcsetattr(fd, TCSAFLUSH, &gSavedModes);
}

// The interpreter sees the flag at its next keyboard poll or wait, closes
// its files and leaves.  Should it not get there (a statement that runs on
// without polling), the alarm ends the process after a grace period.
constexpr unsigned kTerminationGraceSeconds = 5;

void OnTermination(int sig) {
  gTermination = sig;
  alarm(kTerminationGraceSeconds);
  if (gWakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(gWakePipe[1], &byte, 1);
  }
}

void OnTerminationOverdue(int) {
  RestoreModes();
  _exit(128 + gTermination);
}

// A fatal signal: the terminal first, then the default action.
void OnFatal(int sig) {
  RestoreModes();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// A stop from the job control: the shell gets the terminal as it left it;
// on continuing, raw mode comes back.
void OnStop(int) {
  RestoreModes();
  std::signal(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);
}

void OnContinue(int) {
  std::signal(SIGTSTP, OnStop);
  const int fd = gRawFd;
  if (fd >= 0 && gWantRaw) {
    const struct termios raw = RawModes(gSavedModes);
    tcsetattr(fd, TCSAFLUSH, &raw);
  }
}

void Handle(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, nullptr);
}

}  // namespace

void InstallConsoleSignalHandlers() {
  if (gHandlersInstalled) return;
  gHandlersInstalled = true;
  if (pipe2(gWakePipe, O_NONBLOCK | O_CLOEXEC) != 0) gWakePipe[0] = gWakePipe[1] = -1;
  // No SA_RESTART: a blocking read must wake up to see the flag.
  Handle(SIGTERM, OnTermination, 0);
  Handle(SIGHUP, OnTermination, 0);
  Handle(SIGALRM, OnTerminationOverdue, 0);
  for (const int sig : {SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE}) {
    Handle(sig, OnFatal, SA_RESETHAND | SA_NODEFER);
  }
  Handle(SIGTSTP, OnStop, SA_RESTART);
  Handle(SIGCONT, OnContinue, SA_RESTART);
  std::atexit(LeaveRawMode);
}

bool EnterRawMode(int fd) {
  struct termios saved;
  if (!isatty(fd) || tcgetattr(fd, &saved) != 0) return false;
  if (!gModesSaved) gSavedModes = saved;
  gModesSaved = true;
  const struct termios raw = RawModes(gSavedModes);
  if (tcsetattr(fd, TCSAFLUSH, &raw) != 0) return false;
  gRawFd = fd;
  gWantRaw = 1;
  return true;
}

void LeaveRawMode() {
  gWantRaw = 0;
  RestoreModes();
  gRawFd = -1;
}

int TerminationWakeFd() {
  return gWakePipe[0];
}

int TerminationSignalled() {
  return gTermination;
}

}  // namespace tarn::platform
