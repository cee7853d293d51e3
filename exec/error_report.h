// What happens after RaiseError: the trap, or the report.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"
#include "machine/raise_error.h"

namespace tarn::exec {

using machine::ErrorCode;

using machine::Interpreter;

// The bookkeeping common to every error (lastErrorMessage, undoing a
// variable the statement created, matActive, the report template).
void NoteError(Interpreter& in, ErrorCode code);
// An error in a direct statement: the message and " ERROR"; returns to the
// caller, which goes on with the command loop.
void ReportDirectError(Interpreter& in, ErrorCode code);
// An error in a running program.  Returns true when the ERRSET trap was taken
// (the ControlStack is back at `statementStackLevel`, its level when the
// failing statement started, and the TextPointer is on the trap line);
// otherwise reports, offers to edit and does not return.
bool HandleProgramError(Interpreter& in, ErrorCode code, platform::Position statementStackLevel);
// The editor's first cursor column for an error in `record`: where the byte
// just before the TextPointer stands in the listed line, counted from the
// line number's first digit; 0 when the TextPointer is not in the line's text.
std::uint8_t FailingPointColumn(Interpreter& in, platform::Position record);
// Reports a failed DOS file call (message 48 with the code) and raises error 6.
[[noreturn]] void DosFailureReport(Interpreter& in, std::uint8_t dosCode);
// ERRSET n
void ErrsetStatement(Interpreter& in);
// ERRCLR
void ErrclrStatement(Interpreter& in);

}  // namespace tarn::exec
