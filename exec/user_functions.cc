// User functions: RUN's DEF prescan, DEF and FNEND met as statements, the
// FN call and its return.
//
// A call leaves on the ControlStack, from the bottom up:
//
//   ParameterMark          type 4
//   SavedParameterFrame    one per numeric parameter: type 3, the
//                          parameter's value position (16), its value
//                          before the call (N bytes)
//   FunctionCallFrame      type 5, the caller's statementTerminator, 0 (no
//                          saved evaluator bytes), the kind 20h/30h, the
//                          caller's text position (16)
//
// The evaluation that the call interrupted waits on the C++ stack, so the
// frame saves none of it.  A one-line function returns at once with the
// expression after its "="; a multi-line body runs in a nested run loop
// until a RETURN finds the frame.  Numeric parameters are local to each
// call (their old values come back when it returns); string parameters and
// all other variables are global.
#include "exec/user_functions.h"

#include "exec/run_loop.h"
#include "expr/evaluator.h"
#include "expr/strings.h"
#include "expr/variables.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/decimal.h"

namespace tarn::exec {

using platform::Position;

using machine::AtStatementEnd;
using machine::ExpectChar;
using machine::ExpectOpenParen;
using machine::NextChar;
using machine::PeekChar;
using machine::PushBytes;
using machine::RaiseError;
using machine::RequireOutsideThen;
using machine::RequireProgramMode;
using machine::SkipIfChar;
using machine::StackTop;
namespace err = machine::err;
namespace frame = machine::frame;
using machine::kCarriageReturn;
namespace tok = machine::tok;

namespace {

constexpr int kTerminatorOffset = 1;
constexpr int kSavedCountOffset = 2;
constexpr int kKindOffset = 3;
constexpr int kCallerOffset = 4;
constexpr int kParameterValueOffset = 3;

// The byte after the ")" that closes the parameter list starting at p, or
// the CR of the line when there is none.
Position ParameterListEnd(const Interpreter& in, Position p) {
  for (;; ++p) {
    const std::uint8_t b = in.image.Byte(p);
    if (b == ')') return static_cast<Position>(p + 1);
    if (b == kCarriageReturn) return p;
  }
}

// A DEF whose parameter list is followed by "=" defines a one-line function.
bool IsOneLine(const Interpreter& in, Position parameters) {
  return in.image.Byte(ParameterListEnd(in, parameters)) == tok::kEqual;
}

std::uint8_t KindOf(const expr::VariableName& name) {
  return name.isString ? kStringFunction : kNumericFunction;
}

// After a multi-line DEF: past its FNEND, error 108 (against the last line)
// when the next DEF or the end of the program comes first.
void FindFnend(Interpreter& in) {
  if (FindStatement(in, tok::kFnend, tok::kDef) != tok::kFnend) {
    in.exec.textPointer = static_cast<Position>(in.ProgramEnd() - 1);
    RaiseError(err::kDefWithoutFnend);
  }
}

// Binds the call's arguments (TextPointer after the call's "(") to the
// parameters of the list at `parameters`; returns the position after the
// list's ")", the TextPointer left after the call's ")".
Position BindArguments(Interpreter& in, Position parameters) {
  Position def = parameters;
  for (;;) {
    const Position call = in.exec.textPointer;
    in.exec.textPointer = def;
    const expr::VariableRef parameter = expr::ReferenceVariable(in);
    if (!parameter.present) RaiseError(err::kSyntax);
    const std::uint8_t defSeparator = PeekChar(in);
    if (defSeparator != ',' && defSeparator != ')') RaiseError(err::kSyntax);
    def = static_cast<Position>(in.exec.textPointer + 1);
    in.exec.textPointer = call;
    if (parameter.isString) {
      expr::AssignString(in, parameter.chars, parameter.lengthField, parameter.room,
                         parameter.substring);
    } else {
      // The old value is saved first; the argument is evaluated in the
      // caller's context and so still sees it.
      const Position f = PushBytes(in, frame::kSavedParameterBytes);
      in.image.SetByte(f, frame::kSavedParameter);
      in.image.SetWord(static_cast<Position>(f + 1), parameter.number);
      in.image.Move(static_cast<Position>(f + kParameterValueOffset), parameter.number,
                    machine::kNumberBytes);
      expr::EvaluateNumber(in).Store(in.image.At(parameter.number));
    }
    const std::uint8_t callSeparator = PeekChar(in);
    if (callSeparator != ',' && callSeparator != ')') RaiseError(err::kSyntax);
    if (callSeparator != defSeparator) RaiseError(err::kArgumentCount);
    NextChar(in);
    if (callSeparator == ')') return def;
  }
}

// The end of a call, the FunctionCallFrame on top of the stack and the
// TextPointer on the expression that gives the value: evaluates it, gives
// the numeric parameters their old values back, drops the call's frames
// and leaves the value on top, where the caller's evaluation expects it.
void FinishCall(Interpreter& in) {
  const Position f = StackTop(in);
  const std::uint8_t kind = in.image.Byte(static_cast<Position>(f + kKindOffset));
  std::uint32_t valueBytes = machine::kNumberBytes;
  if (kind == kStringFunction) {
    valueBytes = expr::EvaluateString(in);
  } else {
    expr::EvaluateExpression(in);
  }
  if (!AtStatementEnd(in)) RaiseError(err::kSyntax);
  const Position value = StackTop(in);
  in.exec.statementTerminator = in.image.Byte(static_cast<Position>(f + kTerminatorOffset));
  in.exec.textPointer = in.image.Word(static_cast<Position>(f + kCallerOffset));
  // The count of saved evaluator bytes is stored negated (always 0 here).
  const int saved =
      -static_cast<std::int8_t>(in.image.Byte(static_cast<Position>(f + kSavedCountOffset)));
  Position p = static_cast<Position>(f + frame::kFunctionCallBytes + saved);
  while (in.image.Byte(p) == frame::kSavedParameter) {
    const Position target = in.image.Word(static_cast<Position>(p + 1));
    in.image.Move(target, static_cast<Position>(p + kParameterValueOffset), machine::kNumberBytes);
    p = static_cast<Position>(p + frame::kSavedParameterBytes);
  }
  if (in.image.Byte(p) == frame::kParameterMark) ++p;
  // The value moves up over the frames; the ranges may overlap.
  const auto top = static_cast<Position>(p - valueBytes);
  in.image.Move(top, value, valueBytes);
  in.expr.stackPointer = static_cast<Position>(top - 1);
}

// Counts the body in functionDepth while it runs, however the call ends,
// an error included.
class BodyScope {
 public:
  explicit BodyScope(Interpreter& in) : in_(in) { ++in.exec.functionDepth; }
  BodyScope(const BodyScope&) = delete;
  BodyScope& operator=(const BodyScope&) = delete;
  ~BodyScope() { --in_.exec.functionDepth; }

 private:
  Interpreter& in_;
};

}  // namespace

void RegisterFunctions(Interpreter& in) {
  in.exec.textPointer = static_cast<Position>(in.ProgramStart() - 1);
  for (;;) {
    const std::uint8_t t = FindStatement(in, tok::kDef, tok::kFnend);
    if (t == 0) return;
    if (t == tok::kFnend) RaiseError(err::kFnendBeforeDef);
    ExpectChar(in, tok::kFn);
    expr::VariableName name;
    if (!expr::ReadVariableName(in, name)) RaiseError(err::kSyntax);
    ExpectOpenParen(in);
    if (expr::FindVariable(in, name, KindOf(name)) != 0) RaiseError(err::kFunctionTwice);
    expr::FindOrCreateVariable(in, name, KindOf(name));
    const Position data = expr::AllocateVariableBytes(in, 2);
    in.image.SetWord(data, in.exec.textPointer);
    if (!IsOneLine(in, in.exec.textPointer)) FindFnend(in);
  }
}

// DEF FNname(parameters) = expression   |   DEF FNname(parameters) ... FNEND
void DefStatement(Interpreter& in) {
  RequireOutsideThen(in);
  const Position start = in.exec.textPointer;
  Position p = start;
  while (in.image.Byte(p) != tok::kOpenParen && in.image.Byte(p) != kCarriageReturn) ++p;
  if (in.image.Byte(p) == tok::kOpenParen && IsOneLine(in, static_cast<Position>(p + 1))) {
    SkipStatement(in);
  } else {
    FindFnend(in);
  }
}

// FNEND: a body must leave through RETURN before reaching it.
void FnendStatement(Interpreter& in) {
  RequireOutsideThen(in);
  RaiseError(err::kFnendExecuted);
}

std::uint16_t CallUserFunction(Interpreter& in, std::uint8_t kind) {
  RequireProgramMode(in);
  SkipIfChar(in, tok::kFn);
  expr::VariableName name;
  if (!expr::ReadVariableName(in, name)) RaiseError(err::kSyntax);
  if (KindOf(name) != kind) RaiseError(err::kTypeMismatch);
  const Position record = expr::FindVariable(in, name, kind);
  if (record == 0) RaiseError(err::kUndefinedFunction);
  ExpectOpenParen(in);

  const Position callerLevel = in.expr.stackPointer;
  in.image.SetByte(PushBytes(in, 1), frame::kParameterMark);
  const Position body = BindArguments(in, in.image.Word(record));
  const Position f = PushBytes(in, frame::kFunctionCallBytes);
  in.image.SetByte(f, frame::kFunctionCall);
  in.image.SetByte(static_cast<Position>(f + kTerminatorOffset), in.exec.statementTerminator);
  in.image.SetByte(static_cast<Position>(f + kSavedCountOffset), 0);
  in.image.SetByte(static_cast<Position>(f + kKindOffset), kind);
  in.image.SetWord(static_cast<Position>(f + kCallerOffset), in.exec.textPointer);

  if (in.image.Byte(body) == tok::kEqual) {
    in.exec.textPointer = static_cast<Position>(body + 1);
    FinishCall(in);
  } else {
    in.exec.textPointer = body;
    in.exec.statementTerminator = kCarriageReturn;
    if (!NextStatementStart(in)) RaiseError(err::kDefWithoutFnend);
    const BodyScope scope(in);
    RunLoop(in, in.exec.functionDepth);
  }
  return kind == kStringFunction ? static_cast<std::uint16_t>(callerLevel - in.expr.stackPointer)
                                 : 0;
}

void FunctionReturn(Interpreter& in) {
  // RETURN has dropped the FOR frames above the call's frame.
  if (in.image.Byte(StackTop(in)) != frame::kFunctionCall) RaiseError(err::kReturnWithoutGosub);
  FinishCall(in);
  in.exec.functionReturned = true;
}

}  // namespace tarn::exec
