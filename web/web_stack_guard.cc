#include "web/web_stack_guard.h"

#include <emscripten/stack.h>

#include <cstdint>

#include "machine/raise_error.h"

namespace tarn::web {

namespace {

constexpr std::uintptr_t kStackLimitBytes = TARN_WEB_STACK_LIMIT_BYTES;

// The user-function call the guard stands in front of.  One interpreter
// runs in a page.
std::uint16_t (*guardedCall)(machine::Interpreter&, std::uint8_t) = nullptr;

std::uint16_t GuardedUserFunctionCall(machine::Interpreter& in, std::uint8_t kind) {
  const std::uintptr_t used = emscripten_stack_get_base() - emscripten_stack_get_current();
  if (used > kStackLimitBytes) machine::RaiseError(machine::err::kOutOfMemory);
  return guardedCall(in, kind);
}

}  // namespace

void GuardUserFunctionCalls(machine::Interpreter& in) {
  guardedCall = in.up.callUserFunction;
  in.up.callUserFunction = GuardedUserFunctionCall;
}

}  // namespace tarn::web
