// ListLine: indentation state, the length limit and the odd bytes.
#include <string>

#include "tests/unit/program/test_support.h"

namespace tarn::program::testing {
namespace {

struct Indent {
  int level;
  bool forMark;
};

std::vector<Indent> ListAll(ProgramMachine& m) {
  std::vector<Indent> seen;
  m.in.prog.indentLevel = 0;
  for (platform::Position r = m.in.ProgramStart(); !IsEndMarker(m.in, r); r = NextRecord(m.in, r)) {
    ListLine(m.in, r, machine::kListBuffer);
    seen.push_back({m.in.prog.indentLevel, m.in.prog.forMark});
  }
  return seen;
}

TEST(ListLine, ForNextIndentation) {
  ProgramMachine m;
  m.EnterAll({"10 FOR I=1 TO 2", "20 FOR J=1 TO 2", "30 PRINT", "40 NEXT J", "50 NEXT I",
              "60 NEXT I", "70 FOR K=1 TO 2:NEXT K", "80 NEXT K:FOR K=1 TO 2"});
  const std::vector<Indent> seen = ListAll(m);
  const std::vector<Indent> expected = {{2, true},  {4, true},  {4, false}, {2, false},
                                        {0, false}, {0, false}, {0, false}, {2, true}};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].level, expected[i].level) << "line " << i;
    EXPECT_EQ(seen[i].forMark, expected[i].forMark) << "line " << i;
  }
}

TEST(ListLine, IndentationStopsAt26) {
  ProgramMachine m;
  for (int i = 1; i <= 15; ++i) m.Enter(std::to_string(i) + " FOR I=1 TO 2");
  const std::vector<Indent> seen = ListAll(m);
  EXPECT_EQ(seen[12].level, 26);
  EXPECT_EQ(seen[13].level, 26);
  EXPECT_EQ(seen[14].level, 26);
  EXPECT_TRUE(seen[14].forMark);
}

// A stored record built byte by byte: line number, text bytes, CR.
void StoreRecord(ProgramMachine& m, std::uint16_t number, const Bytes& text) {
  const platform::Position r = machine::kLineRecord;
  m.in.image.SetByte(r, static_cast<std::uint8_t>(text.size() + 4));
  m.in.image.SetWord(r + 1, number);
  for (std::size_t i = 0; i < text.size(); ++i) {
    m.in.image.SetByte(static_cast<platform::Position>(r + 3 + i), text[i]);
  }
  m.in.image.SetByte(static_cast<platform::Position>(r + 3 + text.size()), 0x0D);
  InsertLine(m.in);
}

// 236 listed characters are the limit (the CR is not counted).
TEST(ListLine, LongestListedLine) {
  ProgramMachine m;
  Bytes text = Notation("<AA>");
  text.insert(text.end(), 227, 'x');  // "   10" " REM" and 227 characters: 236
  StoreRecord(m, 10, text);
  EXPECT_EQ(m.Listed(10).size(), 236u);
  text.push_back('x');
  StoreRecord(m, 10, text);
  EXPECT_EQ(ErrorOf([&] { m.Listed(10); }), machine::err::kLineTooLong);
}

// The variant for the error reporter lists the same text where it fits and
// answers -1 instead of raising error 31 where it does not.
TEST(ListLine, IfItFitsAtTheLimit) {
  ProgramMachine m;
  Bytes text = Notation("<AA>");
  text.insert(text.end(), 227, 'x');
  StoreRecord(m, 10, text);
  const platform::Position record = m.in.ProgramStart();
  EXPECT_EQ(ListLineIfItFits(m.in, record, machine::kListBuffer), 236);
  EXPECT_EQ(m.Listed(10).size(), 236u);
  text.push_back('x');
  StoreRecord(m, 10, text);
  EXPECT_EQ(ListLineIfItFits(m.in, record, machine::kListBuffer), -1);
}

TEST(ListLine, AbbreviationsThatExpandTooFar) {
  ProgramMachine m;
  std::string line = "10 ";
  for (int i = 0; i < 60; ++i) line += "P.:";
  m.Enter(line);
  EXPECT_EQ(ErrorOf([&] { m.Listed(10); }), machine::err::kLineTooLong);
}

TEST(ListLine, BytesWithoutKeywordAreListedAsThemselves) {
  ProgramMachine m;
  StoreRecord(m, 10, Notation("<A3>X<E4><D9>1<F2><FF>"));
  EXPECT_EQ(m.Listed(10),
            "   10 X=\xD9"
            "1\xF2\xFF");
  // A marker byte without room for its number before the CR.
  StoreRecord(m, 20, Notation("<A3>X<E4>1<97>"));
  EXPECT_EQ(m.Listed(20), "   20 X=1\x97");
}

// A reference's low byte may be 97h (line 151): only references that
// follow each other get a comma.
TEST(ListLine, CommasOnlyBetweenAdjacentReferences) {
  ProgramMachine m;
  m.Enter("10 IF A THEN 151 ELSE 200");
  EXPECT_EQ(m.Listed(10), "   10 IF A THEN 151 ELSE 200");
  m.Enter("20 ON A GOTO 151,151,407");
  EXPECT_EQ(m.Listed(20), "   20 ON A GOTO 151,151,407");
}

TEST(ListLine, EndsAtTheRecordEvenWithoutItsCarriageReturn) {
  ProgramMachine m;
  m.EnterAll({"10 PRINT \"AB\"", "20 END"});
  // Overwrite line 10's CR: the listing still stops at the record's end.
  const platform::Position r = m.Record(10);
  m.in.image.SetByte(static_cast<platform::Position>(NextRecord(m.in, r) - 1), 'Z');
  EXPECT_EQ(m.ListedRecord(r), "   10 PRINT \"AB\"");
}

}  // namespace
}  // namespace tarn::program::testing
