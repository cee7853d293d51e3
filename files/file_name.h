// File-name arguments: the two written forms and the working FCB they fill.
//
// Program form (a string expression in a running program):
//
//   text             drive  name      ext    result
//   "prog.bas"       0      PROG      BAS
//   "b:Data"         2      DATA      ...    (ext all fill)
//   "  x.y"          0      X         Y      leading blanks skipped
//   "AB*C.D*"        0      ABC       D      "*" skipped
//   ""                                       error 20 (empty)
//   "\"X"  or CR...                          error 96 (no name)
//   ".BAS", "B:"                             error 20 (no name part)
//   "A.B.C"                                  error 20 (second dot)
//   "ABCDEFGHI"                              error 71 (9th name character)
//   "A.BCDE"                                 error 71 (4th ext character)
//   "A/B", "A\\B", "A" + CHR(0)              error 20 (outside the folder)
//   "A?", "A<B", "A;B", "A+B" ...            error 20 (not a DOS name character:
//                                            " * + , / : ; < = > ? [ \ ] |
//                                            and control characters; "?" is
//                                            taken in a pattern, fill "?")
//   "1:X"                                    error 20 (drive not a letter)
//
// Direct form (the text typed after a command, without quotes):
//
//   text             drive  name      ext    stops at
//   PROG             0      PROG      fill   CR
//   b : my prog.bas  2      MYPROG    BAS    CR (blanks ignored)
//   PROG,T           0      PROG      fill   ","
//   *.BAS  (fill ?)  0      ????????  BAS    CR
//   P*  (fill ?)     0      P???????  ???    CR
//   (nothing, fill ?)0      ????????  ???    CR
//   (nothing)                                error 96
//   ABCDEFGHI                                error 20 (9th name character)
//   A.BCDE, A.B.C                            error 20
//   P*X                                      error 20 (text after "*")
//   .BAS, *.BAS                              error 20 (no name part, fill blank)
//   A/B, A\B                                 error 20
//   "DEMO", A;B, A=B, A?  (fill blank)       error 20 (as in the program form)
//   A?.BAS  (fill ?)  0     A???????  BAS    CR ("?" in a pattern)
//   a keyword token (CHAIN typed directly)   error 20
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::files {

using machine::Interpreter;

struct FileName {
  std::uint8_t drive = 0;               // 0 the current drive, 1 = A ...
  std::array<std::uint8_t, 11> name{};  // 8 name and 3 extension bytes
};

// The program form on text[0..length).  Errors 20, 71, 96.
FileName ParseProgramFileName(const std::uint8_t* text, std::size_t length, std::uint8_t fill);

struct DirectFileName {
  FileName name;
  std::size_t next;  // index of the "," or CR where the name ended
};
// The direct form on text[0..length) (the end counts as a CR).  Errors 20, 96.
DirectFileName ParseDirectFileName(const std::uint8_t* text, std::size_t length, std::uint8_t fill);

// ParseFileName: the argument at the TextPointer, in the form of the mode
// (direct: the TextPointer is left on the "," or CR), into the working FCB,
// whose position fields and channel number are reset.
FileName ParseFileName(Interpreter& in, std::uint8_t fill);
// Writes a name into the working FCB as ParseFileName does.
void SetWorkingFileName(Interpreter& in, const FileName& name);
// BAS when all three extension positions are blank.
void ApplyDefaultExtension(FileName& name);
// The channel (1..16) whose open FCB names the same drive and the same 8
// name characters as the working FCB (the extension is not compared, so
// X.DAT and X.TXT count as one file); 0 when there is none.
int FindOpenChannel(Interpreter& in);

}  // namespace tarn::files
