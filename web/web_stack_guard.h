// The browser's own stack is far smaller than the thread stack the native
// executables run on, and running out of it is no exception the interpreter
// could catch: the session would just die.  User functions are the one way
// a program recurses in the interpreter's own code without a bound of its
// own short of memory, so each call first looks at how much of the module's
// stack is in use; past the build's limit the call fails with the
// out-of-memory error, as it would when the data segment is full.
//
// The limit (TARN_WEB_STACK_LIMIT_BYTES, from web/CMakeLists.txt) is of the
// module's own stack, which grows more slowly than the browser's: measured
// with the deepest nesting of parentheses a line allows around each call,
// the browser's stack ran out below 96 KB of the module's under JSPI and
// past 25 KB under Asyncify (whose calls pass through JavaScript), so the
// limits (48 KB and 12 KB) keep a good part of it free for the error report.
#pragma once

#include "machine/interpreter.h"

namespace tarn::web {

// Puts the guard in front of the interpreter's user-function calls (the
// standard ones, which it calls when there is room).
void GuardUserFunctionCalls(machine::Interpreter& in);

}  // namespace tarn::web
