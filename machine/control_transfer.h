// How control leaves a statement for the command level or the run loop.
//
// The interpreter's top level (startup/driver.cc) runs one of three entry
// points and restarts whichever a ControlTransfer names; throwing one unwinds
// everything in between, the way the machine stack was reset to its top:
//
//   Resume::Ready         EnterReady: the ready prompt, then CommandLoop
//   Resume::CommandLevel  CommandLoop without the prompt
//   Resume::Run           RunLoop from the current TextPointer
//
// STOP and a break keep the interrupted operation alive instead: they run a
// nested CommandLoop (StopAndWait, exec/run_commands.h) from which CONT
// returns by throwing ContinueSignal.  A nested CommandLoop handles
// Resume::CommandLevel itself and lets Ready and Run unwind to the top,
// which drops the stopped state as RUN, errors and END do.
#pragma once

#include <cstdint>

namespace tarn::machine {

enum class Resume : std::uint8_t { Ready, CommandLevel, Run };

struct ControlTransfer {
  Resume target;
};

struct ContinueSignal {};

[[noreturn]] inline void TransferTo(Resume target) {
  throw ControlTransfer{target};
}

}  // namespace tarn::machine
