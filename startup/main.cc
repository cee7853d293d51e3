// The TARN12 and TARN8 executables: host options, host devices, and the
// interpreter on a thread of its own with a large stack (deep recursion in
// user functions must end in the out-of-memory error, long before the C++
// stack could run out).
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "machine/interpreter.h"
#include "machine/raise_error.h"
#include "machine/width.h"
#include "platform/dos_files.h"
#include "platform/host_clock.h"
#include "platform/host_console.h"
#include "platform/host_printer.h"
#include "startup/command_line.h"
#include "startup/driver.h"
#include "startup/host_program_file.h"
#include "startup/shutdown.h"
#include "startup/wiring.h"

namespace {

using namespace tarn;

constexpr std::size_t kInterpreterStackBytes = std::size_t{512} << 20;
constexpr std::size_t kSmallerStackBytes = std::size_t{64} << 20;
constexpr int kInternalErrorStatus = 70;

struct InterpreterRun {
  machine::Interpreter* in = nullptr;
  int exitStatus = 0;
};

void* RunInterpreterThread(void* arg) {
  auto* run = static_cast<InterpreterRun*>(arg);
  try {
    startup::RunInterpreter(*run->in);
  } catch (const startup::LeaveProcess& leave) {
    run->exitStatus = leave.exitStatus;
  } catch (...) {
    // Nothing should get here; if something does, what the program wrote
    // to its files is still written out and the terminal given back.
    startup::SaveWhatCanBeSaved(*run->in);
    const char* what = "unknown exception";
    try {
      throw;
    } catch (const machine::BasicError&) {
      what = "a BASIC error outside every handler";
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr,
                 "%s: internal error: %s; the open files were closed, the program in memory "
                 "is lost\n",
                 machine::kBuildName, what);
    run->exitStatus = kInternalErrorStatus;
  }
  return nullptr;
}

// Runs the interpreter on a thread with a large stack; on a system that
// refuses one that large, a smaller one, and failing that this thread.
void RunOnLargeStack(InterpreterRun& run) {
  for (std::size_t bytes : {kInterpreterStackBytes, kSmallerStackBytes}) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    pthread_t thread;
    const int rc = pthread_create(&thread, &attr, RunInterpreterThread, &run);
    pthread_attr_destroy(&attr);
    if (rc == 0) {
      // Signals go to the interpreter's thread: a wait it is in (a SHELL
      // child's) is interrupted there, so it sees the signal's flag before
      // its next statement.
      sigset_t all;
      sigfillset(&all);
      pthread_sigmask(SIG_BLOCK, &all, nullptr);
      pthread_join(thread, nullptr);
      return;
    }
  }
  RunInterpreterThread(&run);
}

}  // namespace

int main(int argc, char** argv) {
  startup::CommandLine command = startup::ParseCommandLine(argc, argv, std::getenv("TARN_PRINTER"));
  switch (command.action) {
    case startup::CommandLine::Action::Help:
      std::cout << startup::UsageText();
      return 0;
    case startup::CommandLine::Action::Version:
      std::cout << startup::VersionText();
      return 0;
    case startup::CommandLine::Action::Refuse:
      std::cerr << machine::kBuildName << ": " << command.message << "\n" << startup::UsageText();
      return startup::kStartRefusedStatus;
    case startup::CommandLine::Action::List:
    case startup::CommandLine::Action::Run:
      break;
  }
  machine::HostOptions& options = command.options;
  // The folder that holds the copy --list loads; removed when it is done.
  std::string listing;
  std::string refused;
  if (!options.listFile.empty()) {
    refused = startup::PrepareListing(options, listing);
  } else if (options.batch) {
    refused = startup::CheckCommandLineProgram(options);
  }
  if (!refused.empty()) {
    startup::RemoveListing(listing);
    std::cerr << machine::kBuildName << ": " << refused << "\n";
    return startup::kStartRefusedStatus;
  }
  // The listing is a batch run of its own kind: LF line ends on a pipe.
  const bool batchConsole = options.batch || !options.listFile.empty();

  std::unique_ptr<platform::ConsoleDevice> console =
      platform::OpenHostConsole(options.translateCodePage, batchConsole);
  std::unique_ptr<platform::PrinterDevice> printer =
      platform::OpenHostPrinter(options.printerFile, options.printerCommand);
  std::unique_ptr<platform::ClockDevice> clock = platform::OpenHostClock();
  std::unique_ptr<platform::DiskSystem> disk =
      platform::OpenHostDisk(options.currentDrive, options.mounts);

  auto in = startup::MakeInterpreter({console.get(), printer.get(), clock.get(), disk.get()});
  in->options = options;

  InterpreterRun run{in.get()};
  RunOnLargeStack(run);
  in.reset();
  startup::RemoveListing(listing);
  return run.exitStatus;
}
