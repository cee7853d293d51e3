/*
 * Out-of-line text primitives that work on the interpreter's shared exec state and memory image;
 * failures leave through RaiseError, which does not return.
 */
#include "machine/text.h"

#include "machine/raise_error.h"

namespace tarn::machine {

void ExpectedCharMissing(Interpreter& in, std::uint8_t b, std::uint8_t c) {
  // A mismatched CR is given back, so the TextPointer stays on the line's end instead of passing
  // it.
  if (b == kCarriageReturn) --in.exec.textPointer;
  // The open-paren token is E2h, so it would fail the range test by itself; ")" (29h) passes it.
  const bool namedCharacter = c == tok::kOpenParen || c < 0x80;
  if (!namedCharacter) RaiseError(err::kSyntax);
  // Message 46 names the missing character at a fixed text position.
  const Position text = in.ConfigWord(machine::cfg::kMessageTable + 2 * err::kExpectedCharacter);
  // A zero table entry skips the patch, but error 46 is still raised.
  if (text != 0) {
    in.image.SetByte(static_cast<Position>(text + msg::kExpectedCharPosition),
                     c == tok::kOpenParen ? std::uint8_t{'('} : c);
  }
  RaiseError(err::kExpectedCharacter);
}

void SkipThenOpenParen(Interpreter& in) {
  NextChar(in);
  ExpectOpenParen(in);
}

// Its own inverse: a second call restores both positions.
void SwapTextPointers(Interpreter& in) {
  const Position p = in.exec.textPointer;
  in.exec.textPointer = in.exec.dataPosition;
  in.exec.dataPosition = p;
}

void CopyBytes(Interpreter& in, Position from, Position to, std::uint8_t count) {
  // Ascending order matters on overlap: from 10 to 11 with count 3 repeats byte 10 three times.
  for (int i = 0; i < count; ++i) {
    in.image.SetByte(static_cast<Position>(to + i), in.image.Byte(static_cast<Position>(from + i)));
  }
}

bool AtStatementEnd(Interpreter& in) {
  const std::uint8_t b = PeekChar(in);
  return b == tok::kColon || b == kCarriageReturn || b == in.exec.statementTerminator;
}

void RaiseProgramOnly() {
  RaiseError(err::kProgramOnly);
}

void RequireOutsideThen(Interpreter& in) {
  // Tested first, so error 7 wins over error 8 when both apply.
  if (in.exec.statementTerminator != kCarriageReturn) RaiseError(err::kDefInsideThen);
  RequireProgramMode(in);
}

}  // namespace tarn::machine
