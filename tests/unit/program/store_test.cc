// Storing and finding lines, ranges, deleting and renumbering.
#include <string>

#include "tests/unit/program/test_support.h"

namespace tarn::program::testing {

using machine::ProgramState;
namespace {

using Numbers = std::vector<std::uint16_t>;

TEST(InsertLine, KeepsOrderAndMovesTheRest) {
  ProgramMachine m;
  m.EnterAll({"30 C=3", "10 A=1", "20 B=2"});
  EXPECT_EQ(m.LineNumbers(), (Numbers{10, 20, 30}));
  const platform::Position start = m.in.ProgramStart();
  // A record is a length byte, two number bytes, the text and a CR. A3h, the letter, E4h and the
  // digit make four text bytes, hence 8 in all.
  EXPECT_EQ(m.in.ProgramEnd(), start + 3 * 8);
  EXPECT_EQ(m.in.image.Byte(m.in.ProgramEnd()), kEndMarker);

  // Longer: line 30 and the end marker move up.
  m.Enter("20 B=2222");
  EXPECT_EQ(m.in.ProgramEnd(), start + 3 * 8 + 3);
  EXPECT_EQ(Readable(m.TextOf(30)), "<A3>C<E4>3");
  EXPECT_EQ(Readable(m.TextOf(20)), "<A3>B<E4>2222");
  // Shorter: they move down.
  m.Enter("20 B");
  // The text is now A3h and B, so the record takes 6 bytes, 2 fewer than the 8 it began with.
  EXPECT_EQ(m.in.ProgramEnd(), start + 3 * 8 - 2);
  EXPECT_EQ(Readable(m.TextOf(30)), "<A3>C<E4>3");
  // Same length: in place.
  m.Enter("20 Q");
  EXPECT_EQ(Readable(m.TextOf(20)), "<A3>Q");
  EXPECT_EQ(m.in.ProgramEnd(), start + 3 * 8 - 2);
  // Deletion.
  m.Enter("20");
  EXPECT_EQ(m.LineNumbers(), (Numbers{10, 30}));
  EXPECT_EQ(m.in.ProgramEnd(), start + 2 * 8);
  EXPECT_EQ(m.in.image.Byte(m.in.ProgramEnd()), kEndMarker);
  EXPECT_EQ(Readable(m.TextOf(30)), "<A3>C<E4>3");
  EXPECT_TRUE(m.in.prog.programChanged);
}

TEST(InsertLine, Errors) {
  ProgramMachine m;
  m.EnterAll({"10 A", "20 B", "30 C"});
  // The whole program area is kept for comparison, because a refused line must leave every byte of
  // it unchanged.
  const Bytes before = m.Image();
  struct {
    const char* typed;
    // Deleting 40 fails differently from deleting 25 or 5: no line follows 40, while the other two
    // have a greater line after them.
    machine::ErrorCode code;
  } cases[] = {
      {"0 A", machine::err::kLineZero},       {"65535 A", machine::err::kLine65535},
      {"40", machine::err::kDeleteBeyondEnd}, {"25", machine::err::kDeleteMissing},
      {"5", machine::err::kDeleteMissing},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { m.Enter(c.typed); }), c.code) << c.typed;
    EXPECT_EQ(m.Image(), before) << c.typed;
  }
  // 65534 is the highest number a line can have, as 65535 was refused above.
  m.Enter("65534 Z");
  EXPECT_EQ(m.LineNumbers(), (Numbers{10, 20, 30, 65534}));
}

// The program may come up to 302 bytes below memoryTop, and no closer.
TEST(InsertLine, ProgramRoom) {
  ProgramMachine m;
  m.Enter("10 A=1");                                         // 8 bytes
  const std::string line = "20 A=" + std::string(100, '1');  // 107 bytes
  m.in.machine.memoryTop = static_cast<platform::Position>(m.in.ProgramEnd() + 107 + 302);
  // The reset comes after memoryTop is moved, because an empty stack's pointer is derived from it.
  // The four bytes pushed next make the later emptying visible.
  machine::ResetControlStack(m.in);
  machine::PushBytes(m.in, 4);
  const Bytes before = m.Image();
  const std::string longer = "20 A=" + std::string(101, '1');
  // One digit more makes 108 bytes, a single byte over the limit.
  EXPECT_EQ(ErrorOf([&] { m.Enter(longer); }), machine::err::kProgramTooBig);
  EXPECT_EQ(m.Image(), before);
  // The stack was emptied before the report.
  EXPECT_EQ(m.in.expr.stackPointer, m.in.machine.memoryTop - 1);
  EXPECT_EQ(ErrorOf([&] { m.Enter(line); }), std::nullopt);
  // Replacing with a longer text needs room for the difference only.
  EXPECT_EQ(ErrorOf([&] { m.Enter("10 A=12"); }), machine::err::kProgramTooBig);
  // The same length needs no new room and is accepted even at the limit.
  EXPECT_EQ(ErrorOf([&] { m.Enter("10 B=1"); }), std::nullopt);
}

TEST(FindLine, OutcomesAndRenumberedPosition) {
  ProgramMachine m;
  m.EnterAll({"10 A", "20 B", "30 C"});
  m.in.prog.renumberStart = 100;
  m.in.prog.renumberStep = 5;
  const FoundLine exact = FindLine(m.in, 20);
  EXPECT_EQ(exact.outcome, FindOutcome::Exact);
  EXPECT_EQ(RecordNumber(m.in, exact.record), 20);
  EXPECT_EQ(exact.renumbered, 105);
  const FoundLine greater = FindLine(m.in, 21);
  EXPECT_EQ(greater.outcome, FindOutcome::Greater);
  EXPECT_EQ(RecordNumber(m.in, greater.record), 30);
  EXPECT_EQ(greater.renumbered, 110);
  const FoundLine beyond = FindLine(m.in, 31);
  EXPECT_EQ(beyond.outcome, FindOutcome::BeyondEnd);
  EXPECT_EQ(beyond.record, m.in.ProgramEnd());
  EXPECT_EQ(beyond.renumbered, 115);
  m.in.prog.renumberStart = 65530;
  EXPECT_EQ(ErrorOf([&] { FindLine(m.in, 31); }), machine::err::kIntegerRange);
  EXPECT_EQ(FindLine(m.in, 1).renumbered, 65530);
  // Zero for both keeps the computed number at 0, so the lookups below cannot run into the range
  // check.
  m.in.prog.renumberStart = 0;
  m.in.prog.renumberStep = 0;

  EXPECT_EQ(RecordNumber(m.in, FindExactLine(m.in, 30)), 30);
  EXPECT_EQ(ErrorOf([&] { FindExactLine(m.in, 25); }), machine::err::kNoSuchLine);
}

TEST(FindLineAt, RecordHoldingAPosition) {
  ProgramMachine m;
  m.EnterAll({"10 A", "20 BBBB", "30 C"});
  const platform::Position r20 = m.Record(20);
  EXPECT_EQ(FindLineAt(m.in, r20), r20);
  EXPECT_EQ(FindLineAt(m.in, static_cast<platform::Position>(r20 - 1)), m.Record(10));
  EXPECT_EQ(FindLineAt(m.in, static_cast<platform::Position>(NextRecord(m.in, r20) - 1)), r20);
  EXPECT_EQ(FindLineAt(m.in, NextRecord(m.in, r20)), m.Record(30));
  // The end marker belongs to no line, and its position comes back as it is.
  EXPECT_EQ(FindLineAt(m.in, m.in.ProgramEnd()), m.in.ProgramEnd());
}

// The lines a range selects, or its error.
struct RangeCase {
  const char* text;
  Numbers lines;
  std::optional<machine::ErrorCode> error;
};

// Parses the text as the argument of a LIST command and returns the numbers of the selected lines.
// Errors pass through to the caller, which catches them with ErrorOf.
Numbers ParseRange(ProgramMachine& m, const char* text) {
  m.Type(std::string("LIST") + text);
  program::Tokenize(m.in);
  // Skips the length byte, the two number bytes and the LIST token, to stand where the command
  // would start reading its range.
  m.in.exec.textPointer = machine::kLineRecord + 4;
  ParseLineRange(m.in);
  Numbers n;
  // rangeStart is the first selected record and rangeEnd the one after the last, so equal
  // positions mean nothing is selected. rangeEnd must be the start of a record or the program end,
  // or this walk would miss it.
  for (platform::Position r = m.in.prog.rangeStart; r != m.in.prog.rangeEnd;
       r = NextRecord(m.in, r)) {
    n.push_back(RecordNumber(m.in, r));
  }
  return n;
}

TEST(ParseLineRange, EdgeCases) {
  // A single number that is missing selects the next line, so 15 gives 20. An upper bound between
  // lines stops at the last line below it, so 10-25 gives 10 and 20, but a bound past the last
  // line is an error. A range that selects nothing, such as 25-29, is a syntax error. A comma
  // works like the dash, and blanks inside a number are skipped.
  const RangeCase cases[] = {
      {"", {10, 20, 30}, {}},
      {" 15", {20}, {}},
      {" 10", {10}, {}},
      {" 10-25", {10, 20}, {}},
      {" 25-29", {}, machine::err::kSyntax},
      {" -5", {}, machine::err::kSyntax},
      {" 10-40", {}, machine::err::kNoSuchLine},
      {" 40", {}, machine::err::kNoSuchLine},
      {" -20", {10, 20}, {}},
      {" ,30", {10, 20, 30}, {}},
      {" 20-", {20, 30}, {}},
      {" 20 - ", {20, 30}, {}},
      {" 10,20", {10, 20}, {}},
      {" 10 - 20", {10, 20}, {}},
      {" 1 0 - 2 0", {10, 20}, {}},
      {" 10 20", {}, machine::err::kNoSuchLine},  // 1020
      {" 10 X", {}, machine::err::kSyntax},
      {" 10-20 X", {}, machine::err::kSyntax},
      {" 10-X", {}, machine::err::kNoSuchLine},
      {" X", {}, machine::err::kNoSuchLine},
      {" 70000", {}, machine::err::kIntegerRange},
  };
  ProgramMachine m;
  m.EnterAll({"10 A", "20 B", "30 C"});
  for (const RangeCase& c : cases) {
    Numbers got;
    // If parsing throws, got stays empty, so the lines are compared only for rows that expect no
    // error.
    const auto error = ErrorOf([&] { got = ParseRange(m, c.text); });
    EXPECT_EQ(error, c.error) << "LIST" << c.text;
    if (!c.error) {
      EXPECT_EQ(got, c.lines) << "LIST" << c.text;
    }
  }
}

TEST(ParseLineRange, EmptyProgram) {
  ProgramMachine m;
  // With no numbers given, an empty program yields an empty range and no error; any number given
  // finds no line.
  EXPECT_EQ(ParseRange(m, ""), Numbers{});
  EXPECT_EQ(ParseRange(m, " -"), Numbers{});
  EXPECT_EQ(ErrorOf([&] { ParseRange(m, " 10"); }), machine::err::kNoSuchLine);
  EXPECT_EQ(ErrorOf([&] { ParseRange(m, " 10-"); }), machine::err::kNoSuchLine);
  EXPECT_EQ(ErrorOf([&] { ParseRange(m, " -10"); }), machine::err::kNoSuchLine);
}

TEST(DeleteRecords, MovesTheRestDown) {
  ProgramMachine m;
  m.EnterAll({"10 A", "20 B", "30 C", "40 D"});
  // The second position is not deleted: 20 and 30 go, 40 stays. Records here are 6 bytes long.
  DeleteRecords(m.in, m.Record(20), m.Record(40));
  EXPECT_EQ(m.LineNumbers(), (Numbers{10, 40}));
  EXPECT_EQ(m.in.ProgramEnd(), m.in.ProgramStart() + 2 * 6);
  // Even when all lines go, the end marker must move down to the program start, or walks over the
  // records would have nothing to stop them.
  DeleteRecords(m.in, m.in.ProgramStart(), m.in.ProgramEnd());
  EXPECT_EQ(m.LineNumbers(), Numbers{});
  EXPECT_EQ(m.in.ProgramEnd(), m.in.ProgramStart());
  EXPECT_EQ(m.in.image.Byte(m.in.ProgramStart()), kEndMarker);
}

// Renumbers as REN does; the parameters go back to 0 afterwards, as the
// command level sets them for every other command.
bool Renumber(ProgramMachine& m, std::uint16_t start, std::uint16_t step) {
  m.in.prog.renumberStart = start;
  m.in.prog.renumberStep = step;
  // A destructor does the reset so that it also happens when renumbering throws; the tests go on
  // using the same machine after an error.
  struct Reset {
    ProgramState& prog;
    ~Reset() { prog.renumberStart = prog.renumberStep = 0; }
  } reset{m.in.prog};
  return program::Renumber(m.in);
}

TEST(Renumber, NumbersAndReferences) {
  ProgramMachine m;
  m.EnterAll({"5 GOTO 30", "7 ON X GOSUB 5,7,30:IF A THEN 5 ELSE 7", "30 RESTORE 7"});
  // 5, 7 and 30 become 100, 105 and 110. False means that no reference was lost.
  EXPECT_FALSE(Renumber(m, 100, 5));
  EXPECT_EQ(m.LineNumbers(), (Numbers{100, 105, 110}));
  EXPECT_EQ(m.Listed(100), "  100 GOTO 110");
  EXPECT_EQ(m.Listed(105), "  105 ON X GOSUB 100,105,110: IF A THEN 100 ELSE 105");
  EXPECT_EQ(m.Listed(110), "  110 RESTORE 105");
}

TEST(Renumber, LostReferencesBecomeZero) {
  ProgramMachine m;
  m.EnterAll({"10 GOTO 15", "20 GOSUB 10,15,20", "30 PRINT"});
  EXPECT_TRUE(Renumber(m, 10, 10));
  EXPECT_EQ(m.LineNumbers(), (Numbers{10, 20, 30}));
  EXPECT_EQ(m.Listed(10), "   10 GOTO 0");
  EXPECT_EQ(m.Listed(20), "   20 GOSUB 10,0,20");
}

// References whose number bytes look like a marker, a quote or a CR, and
// a 97h byte typed in a string or a REM, are not confused.
TEST(Renumber, ReferenceBytesAndTextAreKeptApart) {
  ProgramMachine m;
  // 151 is stored with the low byte 97h, 34 with 22h, the quote, and 3400 is 0D48h, with a CR as
  // its high byte.
  m.EnterAll({"34 PRINT", "151 GOTO 151,34", "3400 REM x", "4000 GOTO 3400"});
  // A 97h byte inside a string and a REM text.
  m.Type("5000 PRINT \"\x97\x10\x10\":REM \x97\x10\x10");
  program::Tokenize(m.in);
  InsertLine(m.in);
  const Bytes strings = m.TextOf(5000);
  // The new numbers overlap the old ones: 34 becomes 151 while 151 becomes 3400 and 3400 becomes
  // 6649. References must therefore be matched against the old numbers, not against lines already
  // renumbered.
  EXPECT_FALSE(Renumber(m, 151, 3249));
  EXPECT_EQ(m.LineNumbers(), (Numbers{151, 3400, 6649, 9898, 13147}));
  EXPECT_EQ(m.Listed(3400), " 3400 GOTO 3400,151");
  EXPECT_EQ(m.Listed(9898), " 9898 GOTO 6649");
  EXPECT_EQ(m.TextOf(13147), strings);
}

// The numbers are checked before anything changes: start + lines x step
// must not pass 65535.
TEST(Renumber, RangeCheckedFirst) {
  ProgramMachine m;
  m.EnterAll({"10 GOTO 20", "20 GOTO 10"});
  const Bytes before = m.Image();
  // 65000 + 2 x 500 is 66000 and is refused, although the last line itself would only get 65500.
  EXPECT_EQ(ErrorOf([&] { Renumber(m, 65000, 500); }), machine::err::kIntegerRange);
  EXPECT_EQ(m.Image(), before);
  m.Enter("30 GOTO 10");
  // With three lines, 64900 + 3 x 200 is 65500, which still fits.
  EXPECT_EQ(ErrorOf([&] { Renumber(m, 64900, 200); }), std::nullopt);
  EXPECT_EQ(m.LineNumbers(), (Numbers{64900, 65100, 65300}));
  EXPECT_EQ(m.Listed(65300), "65300 GOTO 64900");
}

}  // namespace
}  // namespace tarn::program::testing
