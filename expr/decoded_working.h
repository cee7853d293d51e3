// Decoded expressions in the working form (see decoded.h): the steps the
// text reader takes turned into steps on an accumulator, and their run.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::expr {

// The function tokens (as the FunctionTable orders them) that the decoded
// form takes: those of one argument that depend on nothing but it and
// change nothing (RND keeps a seed; PEEK, FREE, POS and the rest read the
// machine).
inline constexpr std::uint8_t kAbsToken = 0xE9, kIntToken = 0xEA, kSgnToken = 0xEE;
inline constexpr std::uint8_t kSqrToken = 0xF3, kCosToken = 0xF7, kExpToken = 0xF8;
inline constexpr std::uint8_t kTanToken = 0xF9, kAtnToken = 0xFA, kLog10Token = 0xFB;
inline constexpr std::uint8_t kSinToken = 0xFC, kLogToken = 0xFE;

constexpr bool IsPureFunction(std::uint8_t token) {
  switch (token) {
    case kAbsToken:
    case kIntToken:
    case kSgnToken:
    case kSqrToken:
    case kCosToken:
    case kExpToken:
    case kTanToken:
    case kAtnToken:
    case kLog10Token:
    case kSinToken:
    case kLogToken:
      return true;
    default:
      return false;
  }
}

// Fills d.working from d.steps (whose `keep` marks are set), or leaves
// d.workingCount 0 where a literal is not a plain number.
void CompileWorkingSteps(machine::DecodedExpression& d);

// Runs a decoded expression in the working form alone, from the stack
// pointer it starts with: true, with the slots, the stack pointer and the
// TextPointer the reader leaves; false where it needs the stored form
// (EvaluateDecoded then runs it step by step, which rewrites whatever this
// run wrote with the same bytes).
bool RunInWorkingForm(machine::Interpreter& in, const machine::DecodedExpression& d);

// The same for a chain (workingChain), with the value then popped: its word
// (DecimalNumber::Word) into `word`, the stack pointer left as it was.
// REQUIRES: the deepest push cannot reach error 9.
bool ChainInWorkingForm(machine::Interpreter& in, const machine::DecodedExpression& d,
                        std::uint64_t& word);

}  // namespace tarn::expr
