// The program store: ProgramLine records in ascending line-number order
// from programStart, ended by the end marker 01h at programEnd.
//
//   ProgramLine:  length (1 byte, 4..236, counting everything)
//                 line number (16 bits, 1..65534)
//                 text (length - 4 bytes of tokens)
//                 CR
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::program {

using machine::Interpreter;
using platform::Position;

inline constexpr std::uint8_t kEndMarker = 0x01;

inline std::uint8_t RecordLength(const Interpreter& in, Position record) {
  return in.image.Byte(record);
}
inline std::uint16_t RecordNumber(const Interpreter& in, Position record) {
  return in.image.Word(static_cast<Position>(record + 1));
}
// The walks over the records stop at programEnd whatever the bytes say, so
// that a length byte damaged by POKE cannot send them round the segment.
inline bool IsEndMarker(const Interpreter& in, Position record) {
  return in.image.Byte(record) == kEndMarker || record >= in.ProgramEnd();
}
inline Position NextRecord(const Interpreter& in, Position record) {
  const std::uint8_t length = in.image.Byte(record);
  return length == 0 ? in.ProgramEnd() : static_cast<Position>(record + length);
}
// First text byte of a record (record start + 3).
inline Position RecordText(Position record) {
  return static_cast<Position>(record + 3);
}

enum class FindOutcome { Exact, Greater, BeyondEnd };
struct FoundLine {
  FindOutcome outcome;
  Position record;           // the record found, or the end marker
  std::uint16_t renumbered;  // renumberStart + records before it x renumberStep
};

// Stores the numbered line in LineRecord: insert, replace or (no text) delete.
void InsertLine(Interpreter& in);
// Error 61 when programEnd + growth would exceed memoryTop - 302.
void CheckProgramRoom(Interpreter& in, std::uint32_t growth);
FoundLine FindLine(Interpreter& in, std::uint16_t n);
// The record numbered n, or error 39.
Position FindExactLine(Interpreter& in, std::uint16_t n);
// The record that contains text position p.
Position FindLineAt(Interpreter& in, Position p);
// How a range was written: nothing (the whole program), one number n (the
// first line numbered n or more), or a span with "-" or ",".
enum class RangeForm { Whole, Single, Span };
// Reads an optional range at the TextPointer into rangeStart and rangeEnd
// (rangeEnd is the first record after the range).  Errors 39 and 42.
RangeForm ParseLineRange(Interpreter& in);
// Removes the records from `from` up to `to` (exclusive).
void DeleteRecords(Interpreter& in, Position from, Position to);
// Renumbers the whole program from renumberStart in steps of renumberStep,
// rewriting the line references; a reference to a missing line becomes 0.
// Returns whether a reference was lost.  Checks the numbers before
// changing anything (error 34).
bool Renumber(Interpreter& in);
// Empties the expression stack and the variables, disarms ERRSET, forbids
// CONT, resets the print format.
void ClearVariables(Interpreter& in);
// End marker at programStart, TextPointer at programStart - 1.
void ClearProgram(Interpreter& in);
// CloseAllChannels, then ClearVariables.
void Clear(Interpreter& in);
// NEW: close all files, ClearProgram, ClearVariables.
void Scratch(Interpreter& in);

}  // namespace tarn::program
