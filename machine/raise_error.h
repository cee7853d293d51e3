// RaiseError abandons the statement in progress.  It never returns: it throws
// a BasicError, which is caught only where the interpreter returns to the
// command level or takes the error trap (the run loop and the command loop).
// The bookkeeping that follows an error (the last error message, undoing a
// half-made variable, the report or the trap) is done there.
#pragma once

#include "machine/error_codes.h"

namespace tarn::machine {

struct BasicError {
  ErrorCode code;
};

[[noreturn]] inline void RaiseError(ErrorCode code) {
  throw BasicError{code};
}

}  // namespace tarn::machine
