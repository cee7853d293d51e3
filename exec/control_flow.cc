// GOTO, GOSUB, RETURN, ON, EXIT and IF.  FOR and NEXT are in for_next.cc.
#include "exec/control_flow.h"

#include "exec/data.h"
#include "exec/decoded_statements.h"
#include "exec/run_loop.h"
#include "exec/statement_scan.h"
#include "exec/user_functions.h"
#include "expr/evaluator.h"
#include "expr/strings.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/command_loop.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::exec {

using platform::Position;

using machine::AtStatementEnd;
using machine::ExpectChar;
using machine::NextChar;
using machine::PopBytes;
using machine::PushBytes;
using machine::RaiseError;
using machine::RequireProgramMode;
using machine::StackTop;
namespace err = machine::err;
namespace frame = machine::frame;
using machine::kCarriageReturn;
namespace tok = machine::tok;

namespace {

std::uint16_t RequireLineReference(Interpreter& in) {
  const auto n = program::ReadLineReference(in);
  if (!n) RaiseError(err::kMissingLineNumber);
  return *n;
}

// A GOSUB frame returning to `back`, pushed onto the ControlStack.
void WriteGosubFrame(Interpreter& in, Position back) {
  const Position p = PushBytes(in, frame::kGosubBytes);
  in.image.SetByte(p, frame::kGosub);
  in.image.SetWord(static_cast<Position>(p + 1), back);
}

// Pushes a GosubFrame returning to the statement after the one that ends at
// the TextPointer (the end-of-program mark when there is none).
// An error here (42 after the statement, 9 for the frame) belongs to the
// statement's own line, where the TextPointer is left.
void PushGosubFrame(Interpreter& in) {
  const Position here = in.exec.textPointer;
  NextStatementStart(in);
  const Position back = in.exec.textPointer;
  in.exec.textPointer = here;
  WriteGosubFrame(in, back);
}

// EXIT's action: drop the FOR frame on top, if there is one, and jump.
void ExitTo(Interpreter& in, std::uint16_t n) {
  if (in.image.Byte(StackTop(in)) == frame::kFor) PopBytes(in, frame::kForBytes);
  GoToLine(in, n);
}

// The THEN or ELSE part of an IF, from the TextPointer: a line number to go
// to, or statements that end at the ELSE token.
void TakeBranch(Interpreter& in) {
  in.exec.statementTerminator = tok::kElse;
  if (const auto n = program::ReadLineReference(in)) {
    RequireProgramMode(in);
    GoToLine(in, *n);
    return;
  }
  ExecuteStatement(in);
}

// The condition of an IF: a string comparison or a number.
bool Condition(Interpreter& in) {
  if (!expr::StartsStringExpression(in)) return !expr::EvaluateNumber(in).IsZero();
  const Position level = in.expr.stackPointer;
  const std::uint16_t left = expr::EvaluateString(in);
  const std::uint8_t op = NextChar(in);
  if (op != tok::kEqual && op != tok::kNotEqual && op != tok::kLess && op != tok::kGreater &&
      op != tok::kLessEqual && op != tok::kGreaterEqual) {
    RaiseError(err::kSyntax);
  }
  const std::uint16_t right = expr::EvaluateString(in);
  const int order = expr::CompareStrings(in, left, right);
  in.expr.stackPointer = level;
  switch (op) {
    case tok::kEqual:
      return order == 0;
    case tok::kNotEqual:
      return order != 0;
    case tok::kLess:
      return order < 0;
    case tok::kGreater:
      return order > 0;
    case tok::kLessEqual:
      return order <= 0;
    default:
      return order >= 0;
  }
}

// From after THEN: finds the ELSE that belongs to this IF, counting the IFs
// and ELSEs between; true with the TextPointer after it, false on the CR.
bool FindElse(Interpreter& in) {
  int depth = 1;
  Position p = in.exec.textPointer;
  const Position limit = ScanLimit(in, p);
  for (;;) {
    if (p >= limit) {
      in.exec.textPointer = limit;
      return false;
    }
    const std::uint8_t b = in.image.Byte(p);
    if (b == kCarriageReturn || b == tok::kRem) break;
    if (b == tok::kIf) ++depth;
    if (b == tok::kElse && --depth == 0) {
      in.exec.textPointer = static_cast<Position>(p + 1);
      return true;
    }
    p = NextUnit(in, p);
  }
  in.exec.textPointer = p;
  SkipToLineEnd(in);
  return false;
}

}  // namespace

// GOTO line
void GotoStatement(Interpreter& in) {
  const std::uint16_t n = RequireLineReference(in);
  RequireProgramMode(in);
  GoToLine(in, n);
}

// GOSUB line
void GosubStatement(Interpreter& in) {
  const std::uint16_t n = RequireLineReference(in);
  RequireProgramMode(in);
  PushGosubFrame(in);
  GoToLine(in, n);
}

// RETURN  (RETURN expression ends a function call: user_functions.cc)
void ReturnStatement(Interpreter& in) {
  RequireProgramMode(in);
  Position p = StackTop(in);
  for (;;) {
    const std::uint8_t type = in.image.Byte(p);
    if (type == frame::kFor) {
      p = static_cast<Position>(p + frame::kForBytes);
    } else if (type == frame::kGosub) {
      const Position back = in.image.Word(static_cast<Position>(p + 1));
      in.expr.stackPointer = static_cast<Position>(p + frame::kGosubBytes - 1);
      if (in.image.Byte(back) == program::kEndMarker) program::ReturnToReady(in);
      in.exec.textPointer = back;
      in.exec.statementTerminator = TerminatorAt(in, back);
      in.exec.jumped = true;
      return;
    } else if (type == frame::kFunctionCall) {
      in.expr.stackPointer = static_cast<Position>(p - 1);
      FunctionReturn(in);
      // The run loop looks for functionReturned only after a jump.
      in.exec.jumped = true;
      return;
    } else {
      RaiseError(err::kReturnWithoutGosub);
    }
  }
}

// ON expression GOTO|GOSUB|ERRSET|RESTORE|EXIT line {line}
void OnStatement(Interpreter& in) {
  const number::SignedWord value = expr::EvaluateSignedWord(in);
  const int k = value.negative || value.magnitude > 255 ? 0 : value.magnitude;
  const std::uint8_t keyword = NextChar(in);
  // The k-th line number of the list is selected; a list that ends before
  // it, or k = 0, selects nothing.
  std::uint16_t n = 0;
  bool selected = false;
  for (int i = 1; i <= k && !AtStatementEnd(in); ++i) {
    n = RequireLineReference(in);
    selected = i == k;
  }
  SkipStatement(in);
  if (!selected) return;
  RequireProgramMode(in);
  switch (keyword) {
    case tok::kGoto:
      GoToLine(in, n);
      break;
    case tok::kGosub:
      PushGosubFrame(in);
      GoToLine(in, n);
      break;
    case tok::kErrset:
      in.exec.errorTrap = program::FindExactLine(in, n);
      break;
    case tok::kRestore:
      RestoreToLine(in, n);
      break;
    case tok::kExit:
      ExitTo(in, n);
      break;
    default:
      RaiseError(err::kSyntax);
  }
}

// EXIT line
void ExitStatement(Interpreter& in) {
  RequireProgramMode(in);
  ExitTo(in, RequireLineReference(in));
}

// IF condition THEN line|statements [ELSE line|statements]
void IfStatement(Interpreter& in) {
  ContinueIf(in, Condition(in));
}

void ContinueIf(Interpreter& in, bool truth) {
  ExpectChar(in, tok::kThen);
  if (truth || FindElse(in)) TakeBranch(in);
}

namespace {

// Whether d is still the cache entry of the statement `key` started, in
// the current generation: an expression it evaluated may have run other
// statements (a user function's body) or started a new generation.
bool StillCached(const Interpreter& in, const DecodedStatement& d, std::uint32_t key) {
  return d.generation == in.caches.generation && d.key == key;
}

// GoToLine for a decoded jump, its line already found when it exists; a
// line found now is kept in d.
void Jump(Interpreter& in, DecodedStatement& d, std::uint32_t key, Position target,
          std::uint16_t line) {
  if (target == 0) {
    GoToLine(in, line);  // error 39
    if (StillCached(in, d, key)) d.target = in.exec.textPointer;
    return;
  }
  JumpToText(in, target);
}

// The numeric condition of a decoded IF; true when it ended at the THEN
// the first run found there, in the same generation.  The fields of d are
// read after the evaluation only when d is still this statement's entry in
// the same generation, where they are what they were before it (they
// depend on nothing but the text and the generation).
bool DecodedCondition(Interpreter& in, const DecodedStatement& d, bool& truth) {
  const std::uint32_t key = d.key;
  ++in.exec.textPointer;
  truth = !expr::EvaluateNumber(in).IsZero();
  return StillCached(in, d, key) && in.exec.textPointer == d.then;
}

}  // namespace

namespace {

// After a run of an IF c THEN n whose condition ended at its THEN: the
// runner that makes c's value itself from its linked entry.
void LinkIfJump(Interpreter& in, DecodedStatement& d) {
  --d.linkTries;
  const expr::quick::Shape shape = LinkExpression(in, d, static_cast<Position>(d.start + 1));
  if (shape == expr::quick::kGeneral || in.caches.expressions[d.expression].end != d.then) return;
  d.linkTries = 0;
  d.run = shape == expr::quick::kComparison ? RunLinkedIfComparison : RunLinkedIfJump;
}

// The same for IF c THEN statement, on its first run: c's value made from
// its linked entry from then on.
void LinkIfStatement(Interpreter& in, DecodedStatement& d) {
  --d.linkTries;
  const expr::quick::Shape shape = LinkExpression(in, d, static_cast<Position>(d.start + 1));
  if (shape != expr::quick::kGeneral && in.caches.expressions[d.expression].end == d.then) {
    d.linkTries = 0;
    d.run = RunLinkedIfStatement;
  }
}

// RunDecodedIfJump's steps once the condition has ended at d.then, where
// they do more than jump to a line found before.
[[gnu::noinline]] void BranchOnConditionAsReader(Interpreter& in, DecodedStatement& d, bool truth) {
  if (!truth) {
    ContinueIf(in, truth);
    return;
  }
  in.exec.statementTerminator = tok::kElse;
  in.exec.textPointer = d.operand;
  RequireProgramMode(in);
  Jump(in, d, d.key, d.target, d.line);
}

// The same for any condition: a true one with its line found takes
// TakeBranch's steps for a line number, of which the jump leaves only its
// own.
inline void BranchOnCondition(Interpreter& in, DecodedStatement& d, bool truth) {
  if (truth && !in.exec.directMode && d.target != 0) [[likely]] {
    JumpToText(in, d.target);
    return;
  }
  in.exec.textPointer = d.then;
  BranchOnConditionAsReader(in, d, truth);
}

}  // namespace

void RunDecodedIf(Interpreter& in, DecodedStatement& d) {
  const std::uint32_t key = d.key;
  ++in.exec.textPointer;
  const bool truth = !expr::EvaluateNumber(in).IsZero();
  const Position then = in.exec.textPointer;
  if (StillCached(in, d, key) && in.image.Byte(then) == tok::kThen) {
    d.then = then;
    const Position branch = static_cast<Position>(then + 1);
    if (DecodeLineReference(in, branch, d)) {
      d.run = RunDecodedIfJump;
      d.linkTries = kLinkTries;
      LinkIfJump(in, d);
    } else {
      d.operand = branch;
      d.run = RunDecodedIfStatement;
      d.linkTries = kLinkTries;
      LinkIfStatement(in, d);
    }
  }
  ContinueIf(in, truth);
}

void RunDecodedIfJump(Interpreter& in, DecodedStatement& d) {
  bool truth;
  if (!DecodedCondition(in, d, truth)) {
    ContinueIf(in, truth);
    return;
  }
  if (d.linkTries != 0) LinkIfJump(in, d);
  BranchOnCondition(in, d, truth);
}

void RunLinkedIfComparison(Interpreter& in, DecodedStatement& d) {
  const machine::DecodedExpression* e = expr::quick::Linked(
      in, d.expression, static_cast<Position>(d.start + 1), expr::quick::kComparison);
  bool truth;
  if (e == nullptr || !expr::quick::Compare(in, *e, truth)) [[unlikely]] {
    RunDecodedIfJump(in, d);
    return;
  }
  BranchOnCondition(in, d, truth);
}

void RunLinkedIfJump(Interpreter& in, DecodedStatement& d) {
  const Position start = static_cast<Position>(d.start + 1);
  const machine::DecodedExpression* e =
      expr::quick::Linked(in, d.expression, start, expr::quick::kShapeCount);
  if (e == nullptr) {
    RunDecodedIfJump(in, d);
    return;
  }
  in.exec.textPointer = start;
  const bool truth = !expr::quick::Number(in, *e).IsZero();
  BranchOnCondition(in, d, truth);
}

void RunLinkedIfStatement(Interpreter& in, DecodedStatement& d) {
  const Position start = static_cast<Position>(d.start + 1);
  const machine::DecodedExpression* e =
      expr::quick::Linked(in, d.expression, start, expr::quick::kShapeCount);
  if (e == nullptr) {
    RunDecodedIfStatement(in, d);
    return;
  }
  in.exec.textPointer = start;
  if (expr::quick::Number(in, *e).IsZero()) {
    ContinueIf(in, false);
    return;
  }
  in.exec.statementTerminator = tok::kElse;
  in.exec.textPointer = d.operand;
  ExecuteStatement(in);
}

void RunDecodedIfStatement(Interpreter& in, DecodedStatement& d) {
  bool truth;
  if (!DecodedCondition(in, d, truth)) {
    ContinueIf(in, truth);
    return;
  }
  if (d.linkTries != 0) LinkIfStatement(in, d);
  if (!truth) {
    ContinueIf(in, truth);
    return;
  }
  in.exec.statementTerminator = tok::kElse;
  in.exec.textPointer = d.operand;
  ExecuteStatement(in);
}

void RunDecodedGoto(Interpreter& in, DecodedStatement& d) {
  in.exec.textPointer = d.operand;
  RequireProgramMode(in);
  Jump(in, d, d.key, d.target, d.line);
}

// GosubStatement: the step to the statement it returns to is taken before
// the frame is pushed, and leaves its terminator, as PushGosubFrame's does.
void RunDecodedGosub(Interpreter& in, DecodedStatement& d) {
  in.exec.textPointer = d.operand;
  RequireProgramMode(in);
  in.exec.statementTerminator = d.backTerminator;
  const Position p = PushInPlace(in, frame::kGosubBytes);
  in.image.SetByte(p, frame::kGosub);
  in.image.SetWord(static_cast<Position>(p + 1), d.back);
  Jump(in, d, d.key, d.target, d.line);
}

// ReturnStatement for a GosubFrame on top that returns to the first
// statement of a line (whose terminator is CR); anything else by the
// handler.
void RunDecodedReturn(Interpreter& in, DecodedStatement& /*d*/) {
  ++in.exec.textPointer;
  const Position p = StackTop(in);
  if (!in.exec.directMode && in.image.Byte(p) == frame::kGosub) {
    const Position back = in.image.Word(static_cast<Position>(p + 1));
    if (in.image.Byte(back) != program::kEndMarker && StartsLine(in, back)) {
      in.expr.stackPointer = static_cast<Position>(p + frame::kGosubBytes - 1);
      in.exec.textPointer = back;
      in.exec.statementTerminator = kCarriageReturn;
      in.exec.jumped = true;
      return;
    }
  }
  ReturnStatement(in);
}

}  // namespace tarn::exec
