// The full-screen editor is not yet available in this build: EDIT refuses
// with error 22, and the error reporter's offer to edit goes to the ready
// state whatever key answers it.
#include "console/editor.h"

#include "exec/raise_error.h"
#include "program/command_loop.h"

namespace tarn::console {

void EditCommand(startup::Interpreter&) { exec::RaiseError(exec::err::kNotAvailable); }

void EditProgram(startup::Interpreter& in, platform::Position, std::uint8_t) {
  program::EnterReady(in);
}

}  // namespace tarn::console
