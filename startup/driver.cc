// The Resume loop.  Each ControlTransfer unwinds the C++ stack to here, as
// the machine stack was reset to its top, and the loop enters the level it
// names:
//
//   Resume::Ready         ShowReadyPrompt, then CommandLoop
//   Resume::CommandLevel  CommandLoop
//   Resume::Run           RunLoop from the TextPointer
//
// A batch run has no command level: the first return to it ends the
// process.
//
// An error that escapes every level below is reported here, so none
// reaches the thread's outermost handler.
#include "startup/driver.h"

#include <atomic>

#include "console/output.h"
#include "exec/error_report.h"
#include "exec/run_loop.h"
#include "machine/control_transfer.h"
#include "program/command_loop.h"
#include "startup/cold_start.h"
#include "startup/list_file.h"
#include "startup/shutdown.h"

namespace tarn::startup {

using machine::Interpreter;

namespace {

using machine::Resume;

// Start-up ends by entering a level.  The one statement it executes, the
// XEQ of a program named on the command line, runs at command level
// without the command loop around it, so an error it raises is reported
// here the way the command loop reports a direct statement's error.
Resume StartUp(Interpreter& in) {
  try {
    try {
      ColdStart(in);
    } catch (const machine::BasicError& e) {
      exec::NoteError(in, e.code);
      // A program named on the command line that could not be loaded
      // counts as a run that failed, for the exit status.
      in.exec.lastRunFailed = true;
      exec::ReportDirectError(in, e.code);
      if (in.options.batch) console::NewLine(in);
      return Resume::CommandLevel;
    }
  } catch (const machine::ControlTransfer& t) {
    return t.target;
  }
}

// An error that no level below caught (one raised while an error was being
// reported, or inside the editor entered from the report) is reported here
// as an error of a direct statement, and the command level goes on.
std::atomic<long> gStrayErrors{0};

Resume ReportStrayError(Interpreter& in, machine::ErrorCode code) {
  ++gStrayErrors;
  in.exec.directMode = true;
  try {
    try {
      exec::NoteError(in, code);
      exec::ReportDirectError(in, code);
    } catch (const machine::BasicError&) {
      // Reporting failed as well: the command level is all that is left.
    }
  } catch (const machine::ControlTransfer& t) {
    return t.target;
  }
  return Resume::CommandLevel;
}

Resume Enter(Interpreter& in, Resume level) {
  try {
    switch (level) {
      case Resume::Ready:
        program::ShowReadyPrompt(in);
        program::CommandLoop(in);
      case Resume::CommandLevel:
        program::CommandLoop(in);
      case Resume::Run:
        exec::RunLoop(in);
        // The end of the program, as END.
        program::ReturnToReady(in);
    }
  } catch (const machine::ControlTransfer& t) {
    return t.target;
  } catch (const machine::BasicError& e) {
    return ReportStrayError(in, e.code);
  }
  return Resume::Ready;
}

}  // namespace

long StrayErrorCount() {
  return gStrayErrors;
}

void RunInterpreter(Interpreter& in) {
  if (!in.options.listFile.empty()) ListProgramFile(in);
  RunLevels(in, StartUp(in));
}

void RunLevels(Interpreter& in, Resume first) {
  for (Resume level = first;;) {
    if (in.options.batch && level != Resume::Run) LeaveBatch(in);
    level = Enter(in, level);
  }
}

}  // namespace tarn::startup
