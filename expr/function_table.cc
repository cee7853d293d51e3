// The FunctionTable: precedence and handler of each function token, and the
// small system functions that belong to no other subsystem.
#include "expr/tables.h"
#include "machine/raise_error.h"
#include "number/elementary.h"

namespace tarn::expr {

namespace {

using machine::RaiseError;
namespace err = machine::err;
using number::WordToDecimal;

// POS and FREE accept any argument that truncates to 0.
void RequireZeroAfterTruncation(DecimalNumber x) {
  number::DecimalTruncate(x);
  if (!x.IsZero()) RaiseError(err::kArgumentNotZero);
}

void Abs(Interpreter&, DecimalNumber& x) {
  number::DecimalAbs(x);
}
void Int(Interpreter&, DecimalNumber& x) {
  number::DecimalTruncate(x);
}
void Rnd(Interpreter& in, DecimalNumber& x) {
  number::Rnd(x, in.expr.randomSeed);
}
void Sgn(Interpreter&, DecimalNumber& x) {
  number::DecimalSign(x);
}
void Sqr(Interpreter&, DecimalNumber& x) {
  number::Sqr(x);
}
void Cos(Interpreter&, DecimalNumber& x) {
  number::Cos(x);
}
void Exp(Interpreter&, DecimalNumber& x) {
  number::Exp(x);
}
void Tan(Interpreter&, DecimalNumber& x) {
  number::Tan(x);
}
void Atn(Interpreter&, DecimalNumber& x) {
  number::Atn(x);
}
void Log10(Interpreter&, DecimalNumber& x) {
  number::Log10(x);
}
void Sin(Interpreter&, DecimalNumber& x) {
  number::Sin(x);
}
void Log(Interpreter&, DecimalNumber& x) {
  number::Log(x);
}

// POS(0): the output column.
void Pos(Interpreter& in, DecimalNumber& x) {
  RequireZeroAfterTruncation(x);
  x = WordToDecimal(in.con.outputColumn);
}

// EOF(n): the status of channel n.
void Eof(Interpreter& in, DecimalNumber& x) {
  x = WordToDecimal(in.up.eofFunction(in, number::DecimalToWord(x)));
}

// TYP(0): the kind of the next DATA item; the argument must be exactly 0.
void Typ(Interpreter& in, DecimalNumber& x) {
  if (!x.IsZero()) RaiseError(err::kArgumentNotZero);
  x = WordToDecimal(static_cast<std::uint16_t>(in.up.nextDataItemKind(in)));
}

// FREE(0): the bytes between the variables and the ControlStack.
void Free(Interpreter& in, DecimalNumber& x) {
  RequireZeroAfterTruncation(x);
  x = WordToDecimal(static_cast<std::uint16_t>(in.expr.stackPointer - in.expr.variableEnd));
}

// INP(p): a byte from I/O port p.
void Inp(Interpreter& in, DecimalNumber& x) {
  x = WordToDecimal(in.ports.In(number::DecimalToWord(x)));
}

// PEEK(a): the byte at offset a of the PEEK segment.
void Peek(Interpreter& in, DecimalNumber& x) {
  x = WordToDecimal(in.memory.Read(in.machine.peekSegment, number::DecimalToWord(x)));
}

// SYST(n), n = 0..6: values kept by the keyboard and input layers.
void Syst(Interpreter& in, DecimalNumber& x) {
  const std::uint16_t n = number::DecimalToWord(x);
  std::uint16_t value = 0;
  switch (n) {
    case 0:
      break;
    case 1:
      value = in.con.breakSeen != 0;
      in.con.breakSeen = 0;
      break;
    case 2:
      value = in.con.lastControlKey;
      in.con.lastControlKey = 0x80;
      break;
    case 3:
      value = in.con.timeLeft;
      break;
    case 4:
      value = in.con.lengthLeft;
      break;
    case 5:
      value = platform::kDataSegment;
      break;
    case 6:
      value = machine::kDosVersion;
      break;
    default:
      RaiseError(err::kByteRange);
  }
  x = WordToDecimal(value);
}

}  // namespace

// ORDER TOKENS
const std::array<FunctionEntry, kFunctionCount> kFunctionTable = {{
    {21, Abs},                       // E9h ABS
    {21, Int},                       // EAh INT
    {21, nullptr},                   // EBh LEN, read as an operand
    {21, nullptr},                   // ECh CALL, read as an operand
    {21, Rnd},                       // EDh RND
    {21, Sgn},                       // EEh SGN
    {21, Pos},                       // EFh POS
    {21, Eof},                       // F0h EOF
    {21, Typ},                       // F1h TYP
    {kSentinelPrecedence, nullptr},  // F2h the sentinel
    {21, Sqr},                       // F3h SQR
    {21, Free},                      // F4h FREE
    {21, Inp},                       // F5h INP
    {21, Peek},                      // F6h PEEK
    {21, Cos},                       // F7h COS
    {21, Exp},                       // F8h EXP
    {21, Tan},                       // F9h TAN
    {21, Atn},                       // FAh ATN
    {21, Log10},                     // FBh LOG10
    {21, Sin},                       // FCh SIN
    {21, Syst},                      // FDh SYST
    {21, Log},                       // FEh LOG
}};

}  // namespace tarn::expr
