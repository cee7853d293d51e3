// LIST and LLIST: the listed lines with the bodies of FOR ... NEXT loops
// indented.
//
//   columns 0-4   the line number
//   column 6      the statements (+ indentLevel; a FOR line 2 columns less,
//                 at the level outside its loop)
#include "console/keyboard.h"
#include "console/output.h"
#include "machine/text.h"
#include "program/commands.h"
#include "program/lister.h"
#include "program/store.h"

namespace tarn::program {

using platform::Position;

namespace {

using machine::kListBuffer;

// Prints the line ListLine left in the list buffer.
void PrintListedLine(Interpreter& in) {
  for (int i = 0; i < 5; ++i) {
    console::PutChar(in, in.image.Byte(static_cast<Position>(kListBuffer + i)));
  }
  const int column = (in.prog.forMark ? 4 : 6) + in.prog.indentLevel;
  while (in.con.outputColumn < column) console::PutChar(in, ' ');
  // The sixth character is the blank before the first statement.
  console::PrintToCR(in, static_cast<Position>(kListBuffer + 6));
}

// The listing; `printer` sends the lines to the printer.  The range is read
// and each line is listed before the printer is switched on, and the break
// check runs with it off, so that an error or a break is reported on the
// screen.
void List(Interpreter& in, bool printer) {
  in.con.printerOutput = false;
  ParseLineRange(in);
  in.con.printerOutput = printer;
  console::NewLine(in);
  console::NewLine(in);
  in.prog.indentLevel = 0;
  for (Position r = in.prog.rangeStart; r != in.prog.rangeEnd && !IsEndMarker(in, r);
       r = NextRecord(in, r)) {
    in.con.printerOutput = false;
    ListLine(in, r, kListBuffer);
    in.con.printerOutput = printer;
    PrintListedLine(in);
    in.con.printerOutput = false;
    console::PollKeyboard(in);
    in.con.printerOutput = printer;
    console::NewLine(in);
  }
  in.con.printerOutput = false;
  if (printer) console::NewLine(in);
}

}  // namespace

void ListCommand(Interpreter& in) {
  List(in, false);
}

void LlistStatement(Interpreter& in) {
  List(in, true);
}

void ListWholeProgram(Interpreter& in) {
  in.prog.indentLevel = 0;
  for (Position r = in.ProgramStart(); !IsEndMarker(in, r); r = NextRecord(in, r)) {
    ListLine(in, r, kListBuffer);
    PrintListedLine(in);
    console::NewLine(in);
  }
}

}  // namespace tarn::program
