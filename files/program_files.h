// Program files and the disk commands.
//
// Saved program file, compact form (SAVE name or SAVE name,C):
//
//   offset  size  contents
//   0       1     FFh
//   1       2     N, low byte first: the program area from its first byte
//                 through the end marker 01h
//   3       N     the ProgramLine records exactly as stored, then 01h
//   3 + N   1     1Ah
//   4 + N   ...   1Ah to the end of the 128-byte block
//
// Text form (SAVE name,T): each line as the lister writes it (the number in
// five columns, the statements), then CR LF; then 1Ah and the rest of the
// block.  A text file may hold any lines that could be typed, in any order:
// a tab counts as a blank, a line ends at CR LF, at CR alone or at LF alone
// (files from host editors), blank lines are ignored, the first 1Ah or the
// end of the file ends the text and a last line without its line end is
// loaded.  A file that is UTF-8 throughout with characters beyond ASCII is
// read as code page 437 (a byte-order mark is skipped).  A
// line the tokenizer would store with a 97h byte (typed outside a string)
// that takes the line's CR for its number is refused with error 42.
//
// A file is loaded as compact when its first byte is FFh, else as text.  A
// compact file is loaded only when its records are what the tokenizer could
// have made (lengths 4..236 ending in their only CR, numbers ascending in
// 1..65534, the end marker right after the last record); any other is
// refused with error 16, as a file without its end mark is.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::files {

using machine::Interpreter;

enum class LoadMode : std::uint8_t {
  Get,     // replace the program, stay at command level
  Append,  // merge a text file into the program
  Xeq,     // replace the program and run it
  Chain,   // replace the program for CHAIN, keeping the channels open
};

// Loads the program file named at the TextPointer (BAS when the name has
// no extension).  Errors 9, 16, 27, 39, 69 and those of the name.  Get and
// Append return to the ready state, Xeq starts the run; Chain returns.
void LoadProgramFile(Interpreter& in, LoadMode mode);

// SAVE name [,T | ,C]
void SaveCommand(Interpreter& in);
// GET name
void GetCommand(Interpreter& in);
// APPEND name
void AppendCommand(Interpreter& in);
// XEQ name
void XeqStatement(Interpreter& in);
// CHAIN name
void ChainStatement(Interpreter& in);
// KILL name
void KillCommand(Interpreter& in);
// CAT [pattern] and DIR [pattern]
void CatalogCommand(Interpreter& in);

// LOAD name [, variable]: reads NAME.EXE into DOS memory above the data
// segment as an overlay.
void LoadStatement(Interpreter& in);

}  // namespace tarn::files
