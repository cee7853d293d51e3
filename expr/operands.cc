// LEN, CALL, ASC, VAL and FN as operands of a numeric expression.
#include "expr/operands.h"

#include <algorithm>

#include "exec/control_stack.h"
#include "exec/raise_error.h"
#include "exec/text.h"
#include "exec/user_functions.h"
#include "expr/evaluator.h"
#include "expr/records.h"
#include "expr/strings.h"
#include "number/convert.h"

namespace tarn::expr {

using exec::RaiseError;
namespace err = exec::err;
namespace tok = exec::tok;

namespace {

// Skips the function's token and its "(".
void OpenArguments(Interpreter& in) {
  ++in.exec.textPointer;
  exec::ExpectOpenParen(in);
}

}  // namespace

void LenOperand(Interpreter& in) {
  OpenArguments(in);
  TextName name;
  if (!ReadTextName(in, name)) RaiseError(err::kSyntax);
  if (!name.isString) RaiseError(err::kNumericForString);
  VariableRef ref;
  StringReference(in, name, ref);
  exec::ExpectCloseParen(in);
  exec::PushNumber(in, number::WordToDecimal(ref.length));
}

void CallOperand(Interpreter& in) {
  OpenArguments(in);
  // The segment, then DX and BX: one to three words, each followed by ","
  // or the closing ")".
  for (int count = 1;; ++count) {
    EvaluateWord(in);
    if (count < 3 && exec::SkipIfComma(in)) continue;
    if (exec::SkipIfChar(in, ')')) break;
    RaiseError(err::kSyntax);
  }
  RaiseError(err::kNotAvailable);
}

void AscOperand(Interpreter& in) {
  OpenArguments(in);
  const std::uint16_t length = EvaluateString(in);
  if (length == 0) RaiseError(err::kEmptyString);
  const std::uint8_t code = in.image.Byte(StackStringChar(in, length, 0));
  PopString(in, length);
  exec::ExpectCloseParen(in);
  exec::PushNumber(in, number::WordToDecimal(code));
}

void ValOperand(Interpreter& in) {
  OpenArguments(in);
  const std::uint16_t length = EvaluateString(in);
  // Only the first characters are read, as a number written in a field of
  // the widest print format.
  std::uint8_t text[number::kValScratchLength];
  const int count = std::min<int>(length, number::kValScratchLength);
  for (int k = 0; k < count; ++k) {
    text[k] = in.image.Byte(StackStringChar(in, length, static_cast<std::uint16_t>(k)));
  }
  PopString(in, length);
  exec::ExpectCloseParen(in);
  const number::ParseResult r = number::ParseNumber(text, static_cast<std::size_t>(count));
  if (!r.ok) RaiseError(err::kValNotNumber);
  exec::PushNumber(in, r.value);
}

std::uint16_t CallFunctionOperand(Interpreter& in, std::uint8_t kind) {
  ++in.exec.textPointer;  // FN
  struct FreshCount {
    int& depth;
    int saved;
    ~FreshCount() { depth = saved; }
  } fresh{in.expr.nestingDepth, in.expr.nestingDepth};
  in.expr.nestingDepth = 0;
  return exec::CallUserFunction(in, kind);
}

}  // namespace tarn::expr
