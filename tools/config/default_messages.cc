// The English message texts every preset places in the block
// (startup/default_messages.h), checked against the fields the interpreter
// writes into them.
#include "startup/default_messages.h"

#include <array>

#include "machine/error_codes.h"
#include "tools/config/messages.h"

namespace tarn::config {

namespace {

constexpr const auto& kDefaults = startup::kDefaultMessages;

// The run-time fields have their room, and the table is in order.
consteval bool DefaultsFit() {
  int previous = 0;
  for (const auto& m : kDefaults) {
    if (m.number <= previous || m.number >= kMessageNumbers) return false;
    previous = m.number;
    if (m.number == machine::err::kExpectedCharacter &&
        (m.text.size() != machine::msg::kExpectedCharPosition + 1 ||
         m.text[machine::msg::kExpectedCharPosition] != '?'))
      return false;
    if (m.number == machine::msg::kDosFailurePrefix &&
        (m.text.size() < machine::msg::kDosCodePosition + 3 ||
         m.text.substr(machine::msg::kDosCodePosition) != "    "))
      return false;
    if (m.number == machine::msg::kFreeMemory && m.text.substr(0, 6) != "      ") return false;
    for (char c : m.text) {
      if (c == '"' || c == '\r' || (c == '$' && m.number == kNoMemoryMessage)) return false;
    }
  }
  return true;
}
static_assert(DefaultsFit());

}  // namespace

std::span<const DefaultMessage> DefaultMessages() {
  return kDefaults;
}

}  // namespace tarn::config
