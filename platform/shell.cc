#include "platform/shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <vector>

namespace tarn::platform {

bool RunCommandProcessor(const std::string& processor, const std::string& command) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(processor.c_str()));
  static char dashC[] = "-c";
  if (!command.empty()) {
    argv.push_back(dashC);
    argv.push_back(const_cast<char*>(command.c_str()));
  }
  argv.push_back(nullptr);
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return false;
  // While the child runs at the terminal, Ctrl-C and Ctrl-\ there are the
  // child's: the interpreter waits on, as a shell does for the command it
  // runs.  With the keys on a pipe they are the user's way to end it all,
  // and end the interpreter in order once the child is done.
  const bool atTerminal = isatty(0) != 0;
  struct sigaction ignore = {};
  struct sigaction savedInt = {};
  struct sigaction savedQuit = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (atTerminal) {
    sigaction(SIGINT, &ignore, &savedInt);
    sigaction(SIGQUIT, &ignore, &savedQuit);
  }
  const auto restore = [&] {
    if (!atTerminal) return;
    sigaction(SIGINT, &savedInt, nullptr);
    sigaction(SIGQUIT, &savedQuit, nullptr);
  };
  const pid_t child = fork();
  if (child < 0) {
    restore();
    close(ready[0]);
    close(ready[1]);
    return false;
  }
  if (child == 0) {
    // The write end closes on a successful exec; a failed exec reports errno.
    close(ready[0]);
    // The interpreter ignores these (SIGPIPE and SIGXFSZ so that its own
    // writes fail instead); the child gets the usual actions.
    for (const int sig : {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT}) std::signal(sig, SIG_DFL);
    execv(processor.c_str(), argv.data());
    const int e = errno;
    (void)!write(ready[1], &e, sizeof e);
    _exit(127);
  }
  close(ready[1]);
  int execError = 0;
  const bool failed = read(ready[0], &execError, sizeof execError) == sizeof execError;
  close(ready[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  restore();
  return !failed;
}

}  // namespace tarn::platform
