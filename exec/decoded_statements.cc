// The decoded forms of LET, IF, GOTO, GOSUB, RETURN, FOR and NEXT.
#include "exec/decoded_statements.h"

#include "exec/assignment.h"
#include "exec/control_flow.h"
#include "exec/run_loop.h"
#include "exec/statement_scan.h"
#include "expr/evaluator.h"
#include "expr/strings.h"
#include "expr/variables.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/store.h"

namespace tarn::exec {

using machine::DecodedStatement;
using machine::RaiseError;
using machine::RequireProgramMode;
using machine::StatementKind;
using platform::Position;
namespace err = machine::err;
namespace frame = machine::frame;
using machine::kCarriageReturn;
namespace tok = machine::tok;

namespace {

// The record the name cache holds for the name at p, or null.
const machine::CachedName* ResolvedName(Interpreter& in, Position p) {
  const machine::CachedName& e = in.caches.NameSlot(p);
  if (e.generation != in.caches.generation || e.name != p) return nullptr;
  return &e;
}

// A line reference at p: its number and the text after it.
bool LineReference(Interpreter& in, Position p, DecodedStatement& d) {
  if (in.image.Byte(p) != tok::kLineReference) return false;
  d.line = in.image.Word(static_cast<Position>(p + 1));
  d.operand = static_cast<Position>(p + 3);
  const program::FoundLine found = program::FindLine(in, d.line);
  if (found.outcome == program::FindOutcome::Exact) d.target = program::RecordText(found.record);
  return true;
}

bool EndsStatement(std::uint8_t b) {
  return b == tok::kColon || b == kCarriageReturn;
}

// Whether the decoded statement d, copied at the start of its run as s,
// is still the one in its cache entry.
bool StillCached(const Interpreter& in, const DecodedStatement& d, const DecodedStatement& s) {
  return d.generation == in.caches.generation && d.start == s.start &&
         d.terminator == s.terminator;
}

// GoToLine for a decoded jump, its line already found when it exists.
void Jump(Interpreter& in, const DecodedStatement& s) {
  if (s.target == 0) {
    GoToLine(in, s.line);  // error 39
    return;
  }
  in.exec.textPointer = s.target;
  in.exec.statementTerminator = kCarriageReturn;
  in.exec.jumped = true;
}

// The first run of a decoded IF finds where its condition ends and what
// follows THEN; it runs the rest as the handler does.
void LearnIf(Interpreter& in, DecodedStatement& d, const DecodedStatement& s, bool truth) {
  const Position then = in.exec.textPointer;
  if (StillCached(in, d, s) && in.image.Byte(then) == tok::kThen) {
    const Position branch = static_cast<Position>(then + 1);
    d.then = then;
    if (!LineReference(in, branch, d)) {
      d.kind = StatementKind::kIfStatement;
      d.operand = branch;
    }
  }
  ContinueIf(in, truth);
}

void RunIf(Interpreter& in, DecodedStatement& d, const DecodedStatement& s) {
  in.exec.textPointer = static_cast<Position>(s.start + 1);
  const bool truth = !expr::EvaluateNumber(in).IsZero();
  if (s.then == 0 || in.exec.textPointer != s.then || !StillCached(in, d, s)) {
    LearnIf(in, d, s, truth);
    return;
  }
  if (!truth) {
    ContinueIf(in, false);  // the ELSE part, if there is one
    return;
  }
  in.exec.statementTerminator = tok::kElse;
  if (s.kind == StatementKind::kIfStatement) {
    in.exec.textPointer = s.operand;
    ExecuteStatement(in);
    return;
  }
  in.exec.textPointer = s.operand;
  RequireProgramMode(in);
  Jump(in, s);
}

}  // namespace

void DecodeStatement(Interpreter& in, DecodedStatement& d, std::uint8_t retries) {
  const Position p = d.start;
  const Position after = static_cast<Position>(p + 1);
  d.kind = StatementKind::kText;
  d.retries = 0;
  const std::uint8_t t = in.image.Byte(p);
  switch (t) {
    case tok::kLet:
    case tok::kFor: {
      const machine::CachedName* name = ResolvedName(in, after);
      if (name == nullptr) {
        d.retries = retries;
        return;
      }
      if (name->kind == expr::kind::kNumeric) {
        d.variable = name->data;
        d.operand = name->after;
        if (t == tok::kFor) {
          d.kind = StatementKind::kFor;
        } else if (in.image.Byte(name->after) == tok::kEqual) {
          d.operand = static_cast<Position>(name->after + 1);
          d.kind = StatementKind::kLetNumber;
        }
      } else if (name->kind == expr::kind::kArray && t == tok::kLet) {
        d.variable = name->data;
        d.operand = name->after;
        d.kind = StatementKind::kLetElement;
      }
      return;
    }
    case tok::kNext: {
      if (EndsStatement(in.image.Byte(after))) {
        d.variable = 0;
        d.operand = after;
        d.kind = StatementKind::kNext;
        return;
      }
      const machine::CachedName* name = ResolvedName(in, after);
      if (name == nullptr) {
        d.retries = retries;
      } else if (name->kind == expr::kind::kNumeric) {
        d.variable = name->data;
        d.operand = name->after;
        d.kind = StatementKind::kNext;
      }
      return;
    }
    case tok::kIf: {
      const Position saved = in.exec.textPointer;
      in.exec.textPointer = after;
      const bool isString = expr::StartsStringExpression(in);
      in.exec.textPointer = saved;
      if (isString) return;
      d.then = 0;
      d.kind = StatementKind::kIfJump;  // until its first run finds the THEN part
      return;
    }
    case tok::kGoto:
      if (LineReference(in, after, d)) d.kind = StatementKind::kGoto;
      return;
    case tok::kGosub: {
      if (!LineReference(in, after, d)) return;
      const NextStep back = FindNextStatement(in, d.operand, d.terminator);
      if (back.outcome == NextStep::kSyntaxError) return;
      d.back = back.position;
      d.backTerminator = back.terminator;
      d.kind = StatementKind::kGosub;
      return;
    }
    case tok::kReturn:
      if (EndsStatement(in.image.Byte(after))) d.kind = StatementKind::kReturn;
      return;
    default:
      return;
  }
}

void RunDecoded(Interpreter& in, DecodedStatement& d) {
  const DecodedStatement s = d;
  const Position after = static_cast<Position>(s.start + 1);
  switch (s.kind) {
    case StatementKind::kLetNumber:
      in.exec.textPointer = s.operand;
      expr::EvaluateNumber(in).Store(in.image.At(s.variable));
      ContinueLet(in);
      return;
    case StatementKind::kLetElement: {
      in.exec.textPointer = s.operand;
      const Position element = expr::RememberedElement(in, s.variable);
      if (!machine::SkipIfChar(in, tok::kEqual)) RaiseError(err::kLetWithoutEquals);
      expr::EvaluateNumber(in).Store(in.image.At(element));
      ContinueLet(in);
      return;
    }
    case StatementKind::kIfJump:
    case StatementKind::kIfStatement:
      RunIf(in, d, s);
      return;
    case StatementKind::kGoto:
      in.exec.textPointer = s.operand;
      RequireProgramMode(in);
      Jump(in, s);
      return;
    case StatementKind::kGosub: {
      in.exec.textPointer = s.operand;
      RequireProgramMode(in);
      // The return step is taken before the frame is pushed, as the handler
      // takes it, and leaves its terminator.
      in.exec.statementTerminator = s.backTerminator;
      const Position f = machine::PushBytes(in, frame::kGosubBytes);
      in.image.SetByte(f, frame::kGosub);
      in.image.SetWord(static_cast<Position>(f + 1), s.back);
      Jump(in, s);
      return;
    }
    case StatementKind::kReturn:
      in.exec.textPointer = after;
      ReturnStatement(in);
      return;
    case StatementKind::kFor:
      in.exec.textPointer = after;
      RequireProgramMode(in);
      in.exec.textPointer = s.operand;
      ForLoop(in, s.variable);
      return;
    case StatementKind::kNext: {
      in.exec.textPointer = after;
      RequireProgramMode(in);
      const Position f = machine::StackTop(in);
      if (in.image.Byte(f) != frame::kFor) RaiseError(err::kNextWithoutFor);
      const Position variable = in.image.Word(static_cast<Position>(f + 1));
      in.exec.textPointer = s.operand;
      if (s.variable != 0 && s.variable != variable) RaiseError(err::kNextWithoutFor);
      NextLoop(in, f, variable);
      return;
    }
    case StatementKind::kText:
      return;
  }
}

}  // namespace tarn::exec
