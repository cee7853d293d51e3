// --list: a saved program printed as its listing, outside a session.
#pragma once

#include "machine/interpreter.h"

namespace tarn::startup {

using machine::Interpreter;

// Starts the machine on the plain terminal, loads the program named in the
// prefix (PrepareListing put the file there) as GET would, prints every
// line as LIST shows it and leaves: status 0, or 1 with the error's message
// on standard error when the file is no program the interpreter can load.
[[noreturn]] void ListProgramFile(Interpreter& in);

}  // namespace tarn::startup
