#include "platform/host_terminal_mode.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>

#include "platform/host_alternate_screen.h"
#include "platform/host_window.h"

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

}  // namespace

// Everything the terminal needs back on every way out goes here, and only
// what a signal handler may do: it runs from Restore, from exit, after a
// fatal signal and when an ending overran its grace period.
void RestoreTerminal() {
  LeaveAlternateScreen();
  const int fd = gRawFd;
  if (fd >= 0) tcsetattr(fd, TCSAFLUSH, &gSavedModes);
}

namespace {

// The signals whose default action ends the process without a fault behind
// them.  They only raise a flag: the interpreter sees it at its next
// keyboard poll or wait, writes the last block and end mark of every
// channel, gives the terminal back and leaves with 128 + the signal.
constexpr int kEndingSignals[] = {
    SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGALRM, SIGUSR1,   SIGUSR2,
    SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT,
};
// Faults: the state cannot be trusted to write files; the terminal is
// given back and the default action follows.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
// Ignored, so that the write they stand for fails with an error instead:
// a closed output pipe, a file grown past the size limit.
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};

// A statement that runs on without polling (a child program under SHELL,
// a long MAT) is given this long; then the process ends without its files.
constexpr int kTerminationGraceMs = 5000;

void OnTermination(int sig) {
  if (gTermination == 0) gTermination = sig;
  if (gWakePipe[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(gWakePipe[1], &byte, 1);
  }
}

// The watchdog thread: it waits for the first ending signal, then for the
// grace period; the process normally ends before that.
void* WatchTermination(void*) {
  struct pollfd p {
    gWakePipe[0], POLLIN, 0
  };
  while (poll(&p, 1, -1) <= 0 || (p.revents & POLLIN) == 0) {
  }
  struct timespec grace {
    kTerminationGraceMs / 1000, (kTerminationGraceMs % 1000) * 1'000'000L
  };
  while (nanosleep(&grace, &grace) != 0) {
  }
  RestoreTerminal();
  _exit(128 + gTermination);
}

void StartWatchdog() {
  if (gWakePipe[0] < 0) return;
  sigset_t all, previous;
  sigfillset(&all);
  // The watchdog takes no signal itself; it inherits the full mask.
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attr, 64 * 1024);
  pthread_t thread;
  pthread_create(&thread, &attr, WatchTermination, nullptr);
  pthread_attr_destroy(&attr);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// A fatal signal: the terminal first, then the default action.
void OnFatal(int sig) {
  RestoreTerminal();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

// A stop from the job control: the shell gets the terminal and the user's
// screen as it left them; on continuing, raw mode and the alternate screen
// come back.
void OnStop(int) {
  SuspendAlternateScreen();
  RestoreTerminal();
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
  // The alternate screen comes back blank: what was on it is drawn anew.
  if (ResumeAlternateScreen()) NoteWindowChange();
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
  for (const int sig : kEndingSignals) Handle(sig, OnTermination, 0);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Handle(sig, OnTermination, 0);
  for (const int sig : kFaultSignals) Handle(sig, OnFatal, SA_RESETHAND | SA_NODEFER);
  for (const int sig : kIgnoredSignals) std::signal(sig, SIG_IGN);
  StartWatchdog();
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
  RestoreTerminal();
  gRawFd = -1;
}

int TerminationWakeFd() {
  return gWakePipe[0];
}

int TerminationSignalled() {
  return gTermination;
}

}  // namespace tarn::platform
