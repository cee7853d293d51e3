// LEN, CALL, ASC, VAL and FN as operands of a numeric expression.
#include "expr/operands.h"

#include <algorithm>

#include "expr/evaluator.h"
#include "expr/machine_code.h"
#include "expr/records.h"
#include "expr/strings.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/convert.h"

namespace tarn::expr {

using machine::RaiseError;
namespace err = machine::err;
namespace tok = machine::tok;

namespace {

// Skips the function's token and its "(".
void OpenArguments(Interpreter& in) {
  ++in.exec.textPointer;
  machine::ExpectOpenParen(in);
}

}  // namespace

void LenOperand(Interpreter& in) {
  OpenArguments(in);
  TextName name;
  if (!ReadTextName(in, name)) RaiseError(err::kSyntax);
  if (!name.isString) RaiseError(err::kNumericForString);
  VariableRef ref;
  StringReference(in, name, ref);
  machine::ExpectCloseParen(in);
  machine::PushNumber(in, number::WordToDecimal(ref.length));
}

void CallOperand(Interpreter& in) {
  OpenArguments(in);
  // The segment, then DX and BX: one to three words, each followed by ","
  // or the closing ")".
  std::uint16_t words[3] = {0, 0, 0};
  for (int count = 1;; ++count) {
    words[count - 1] = EvaluateWord(in);
    if (count < 3 && machine::SkipIfComma(in)) continue;
    if (machine::SkipIfChar(in, ')')) break;
    RaiseError(err::kSyntax);
  }
  machine::PushNumber(in, number::WordToDecimal(CallMachineCode(in, words[0], words[1], words[2])));
}

void AscOperand(Interpreter& in) {
  OpenArguments(in);
  const std::uint16_t length = EvaluateString(in);
  if (length == 0) RaiseError(err::kEmptyString);
  const std::uint8_t code = in.image.Byte(StackStringChar(in, length, 0));
  PopString(in, length);
  machine::ExpectCloseParen(in);
  machine::PushNumber(in, number::WordToDecimal(code));
}

void ValOperand(Interpreter& in) {
  OpenArguments(in);
  const std::uint16_t length = EvaluateString(in);
  // Only the first characters are read, as a number written in a field of
  // the widest print format.
  std::uint8_t text[machine::kValScratchLength];
  const int count = std::min<int>(length, machine::kValScratchLength);
  for (int k = 0; k < count; ++k) {
    text[k] = in.image.Byte(StackStringChar(in, length, static_cast<std::uint16_t>(k)));
  }
  PopString(in, length);
  machine::ExpectCloseParen(in);
  const number::ParseResult r = number::ParseNumber(text, static_cast<std::size_t>(count));
  if (!r.ok) RaiseError(err::kValNotNumber);
  machine::PushNumber(in, r.value);
}

std::uint16_t CallFunctionOperand(Interpreter& in, std::uint8_t kind) {
  ++in.exec.textPointer;  // FN
  struct FreshCount {
    int& depth;
    int saved;
    ~FreshCount() { depth = saved; }
  } fresh{in.expr.nestingDepth, in.expr.nestingDepth};
  in.expr.nestingDepth = 0;
  return in.up.callUserFunction(in, kind);
}

}  // namespace tarn::expr
