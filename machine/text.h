// The text primitives: every statement reads its syntax through these, on
// the TextPointer (a data-segment position inside the program or inside
// LineRecord).
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::machine {

using platform::Position;

// Token and character values used across the statement handlers.
namespace tok {
inline constexpr std::uint8_t kTo = 0x80, kElse = 0x81, kThen = 0x82, kFn = 0x83, kTab = 0x84;
inline constexpr std::uint8_t kChr = 0x85, kAsc = 0x86, kInfo = 0x87, kVal = 0x88, kStep = 0x89;
inline constexpr std::uint8_t kZer = 0x8A, kCon = 0x8B, kIdn = 0x8C, kInv = 0x8D, kTrn = 0x8E;
inline constexpr std::uint8_t kSetLL = 0x8F, kSetML = 0x90, kSetXX = 0x91, kSetXI = 0x92;
inline constexpr std::uint8_t kStr = 0x93, kSetCM = 0x94, kSetCP = 0x95, kSetCU = 0x96;
inline constexpr std::uint8_t kLineReference = 0x97, kColon = 0x98, kOff = 0x99;
inline constexpr std::uint8_t kFor = 0x9A, kPrint = 0x9B, kNext = 0x9C, kIf = 0x9D, kRead = 0x9E;
inline constexpr std::uint8_t kInput = 0x9F, kData = 0xA0, kGoto = 0xA1, kGosub = 0xA2;
inline constexpr std::uint8_t kLet = 0xA3, kDim = 0xA4, kCom = 0xA5, kLoad = 0xA6, kStop = 0xA7;
inline constexpr std::uint8_t kEnd = 0xA8, kRestore = 0xA9, kRem = 0xAA, kFnend = 0xAB;
inline constexpr std::uint8_t kDef = 0xAC, kReturn = 0xAD, kErrset = 0xBD, kOn = 0xB7;
inline constexpr std::uint8_t kExit = 0xC5, kLastStatement = 0xCB;
inline constexpr std::uint8_t kFirstCommand = 0xCC, kLastCommand = 0xD8;
inline constexpr std::uint8_t kUnaryMinus = 0xD9, kMultiply = 0xDA, kPlus = 0xDB, kMinus = 0xDC;
inline constexpr std::uint8_t kDivide = 0xDD, kAnd = 0xDE, kOr = 0xDF, kGreaterEqual = 0xE0;
inline constexpr std::uint8_t kLessEqual = 0xE1, kOpenParen = 0xE2, kLess = 0xE3, kEqual = 0xE4;
inline constexpr std::uint8_t kGreater = 0xE5, kNot = 0xE6, kPower = 0xE7, kNotEqual = 0xE8;
inline constexpr std::uint8_t kFirstFunction = 0xE9, kLen = 0xEB, kCall = 0xEC, kEof = 0xF0;
inline constexpr std::uint8_t kSentinel = 0xF2, kLastFunction = 0xFE;
inline constexpr std::uint8_t kEndMarker = 0x01;  // length byte of the program's end marker
}  // namespace tok

inline constexpr std::uint8_t kCarriageReturn = 0x0D;
inline constexpr std::uint8_t kQuote = 0x22;

// The small primitives are inline: every statement and operand uses them.
inline std::uint8_t PeekChar(Interpreter& in) {
  return in.image.Byte(in.exec.textPointer);
}
inline std::uint8_t NextChar(Interpreter& in) {
  return in.image.Byte(in.exec.textPointer++);
}
inline bool SkipIfChar(Interpreter& in, std::uint8_t c) {
  if (PeekChar(in) != c) return false;
  ++in.exec.textPointer;
  return true;
}
inline bool SkipIfComma(Interpreter& in) {
  return SkipIfChar(in, ',');
}
// ExpectChar's failure: the TextPointer is after the byte b that was not c.
[[noreturn]] void ExpectedCharMissing(Interpreter& in, std::uint8_t b, std::uint8_t c);
// Takes the byte at the TextPointer; errors 46 (naming c) or 42 when it is not c.
inline void ExpectChar(Interpreter& in, std::uint8_t c) {
  const std::uint8_t b = NextChar(in);
  if (b != c) ExpectedCharMissing(in, b, c);
}
inline void ExpectOpenParen(Interpreter& in) {
  ExpectChar(in, tok::kOpenParen);
}
inline void ExpectCloseParen(Interpreter& in) {
  ExpectChar(in, ')');
}
void SkipThenOpenParen(Interpreter& in);
void SwapTextPointers(Interpreter& in);
void CopyBytes(Interpreter& in, Position from, Position to, std::uint8_t count);
// Whether the byte at the TextPointer ends a statement (":", CR or the
// statementTerminator).
bool AtStatementEnd(Interpreter& in);

[[noreturn]] void RaiseProgramOnly();
// Error 8 in direct mode.
inline void RequireProgramMode(Interpreter& in) {
  if (in.exec.directMode) RaiseProgramOnly();
}
// Error 7 inside a THEN or ELSE branch, then RequireProgramMode.
void RequireOutsideThen(Interpreter& in);

}  // namespace tarn::machine
