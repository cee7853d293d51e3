/*
 * Swaps the interpreter's user-function hook for one that measures stack use, then raises
 * out-of-memory or forwards the call.
 */
#include "web/web_stack_guard.h"

#include <emscripten/stack.h>

#include <cstdint>

#include "machine/raise_error.h"
#include "startup/wiring.h"

namespace tarn::web {

namespace {

constexpr std::uintptr_t kStackLimitBytes = TARN_WEB_STACK_LIMIT_BYTES;

std::uint16_t GuardedUserFunctionCall(machine::Interpreter& in, std::uint8_t kind) {
  // The stack grows downward, so base minus current is the bytes in use.
  const std::uintptr_t used = emscripten_stack_get_base() - emscripten_stack_get_current();
  if (used > kStackLimitBytes) machine::RaiseError(machine::err::kOutOfMemory);
  // Going through in.up here would re-enter this function endlessly.
  return startup::StandardUpcalls().callUserFunction(in, kind);
}

}  // namespace

void GuardUserFunctionCalls(machine::Interpreter& in) {
  in.up.callUserFunction = GuardedUserFunctionCall;
}

}  // namespace tarn::web
