// Walking tokenised text without executing it.
//
// Stored text is a sequence of units: a line reference (97h and its 16-bit
// number, three bytes, whose number bytes may hold any value, CR included),
// a quoted string (from its opening to its closing double quote, or up to
// the CR when it is not closed; its characters are never tokens), or any
// other single byte.  Every scan here steps unit by unit, so that the bytes
// of a line number or of a string are never taken for ":", CR, ELSE or a
// keyword.  After a REM token the rest of the line is remark text, stepped
// byte by byte up to its CR.
#pragma once

#include <cstdint>

#include "exec/run_loop.h"  // NextStatementStart, SkipStatement, FindStatement
#include "machine/interpreter.h"
#include "machine/text.h"

namespace tarn::exec {

using machine::Interpreter;
using platform::Position;

// Where a scan starting at p must stop whatever the bytes say: the end
// marker for the program, the end of LineRecord for a typed line.  Stored
// text can hold a marker byte 97h typed, POKEd or loaded where no line
// number follows it, whose three-byte step would pass the CR of its line;
// the limit keeps every scan inside the text it started in.
Position ScanLimit(const Interpreter& in, Position p);
// The position of the unit after the one starting at p.  REQUIRES: the byte
// at p is not the CR that ends the line.
Position NextUnit(const Interpreter& in, Position p);
// What NextStatementStart does from text position p under `terminator`,
// without doing it: the statement it finds (position and terminator), the
// end of the program (the end marker's position, CR), or its error 42 (the
// position just after the byte it stopped on, the terminator unchanged).
struct NextStep {
  enum Outcome : std::uint8_t { kStatement, kEnded, kSyntaxError };
  Outcome outcome;
  Position position;
  std::uint8_t terminator;
};
NextStep FindNextStatement(const Interpreter& in, Position p, std::uint8_t terminator);
// Moves the TextPointer to the ":" or CR that ends the statement it is in;
// `inRemark` (the statement is a REM whose token was already taken) or a REM
// token met on the way makes only the CR end it.
void SkipRestOfStatement(Interpreter& in, bool inRemark);
// Moves the TextPointer to the CR that ends the line.
void SkipToLineEnd(Interpreter& in);
// The statementTerminator that holds for a statement starting at p, a
// position where execution resumes (a RETURN): CR at the first statement of
// a line, the ELSE token after a THEN in the same line (the statement is in
// a THEN or ELSE part), CR otherwise.
std::uint8_t TerminatorAt(Interpreter& in, Position p);
// Whether p, the start of a statement, is the first statement of its line
// (the byte before it is not the ":" token).  Positions in lines numbered
// 38912-39167 (whose high number byte equals that token) answer false.
inline bool StartsLine(const Interpreter& in, Position p) {
  return in.image.Byte(static_cast<Position>(p - 1)) != machine::tok::kColon;
}

}  // namespace tarn::exec
