// Typed lines, their stored bytes and their listed text.
#include <string>

#include "program/keyword_table.h"
#include "tests/unit/program/test_support.h"

namespace tarn::program::testing {
namespace {

struct LineCase {
  const char* typed;
  const char* stored;  // notation of program_test_support.h
  const char* listed;  // ListLine's text, without the CR
};

// The acceptance rule, abbreviations, LET insertion, line references,
// strings, REM and the lister's blanks.
const LineCase kLineCases[] = {
    // Lower case and blanks outside strings disappear; LET is implied and
    // never listed.
    {"10 a = b", "<A3>A<E4>B", "   10 A=B"},
    {"10 LET A = 1", "<A3>A<E4>1", "   10 A=1"},
    // Blanks inside a keyword are skipped.
    {"10 G O T O 100", "<A1>#100", "   10 GOTO 100"},
    {"10 GOTO 1 0 0", "<A1>#100", "   10 GOTO 100"},
    // The "." abbreviation needs the usual separator after it.
    {"10 P. X", "<9B>X", "   10 PRINT X"},
    {"10 P.X", "<A3>P.X", "   10 P.X"},
    {"10 D. 1,2", "<A0>1,2", "   10 DATA 1,2"},
    {"10 X=NO. 1", "<A3>X<E4>NO.1", "   10 X=NO.1"},
    // First match in table order, not the longest.
    {"10 X=LOG10(Y)", "<A3>X<E4><FB><E2>Y)", "   10 X=LOG10(Y)"},
    {"10 X=LOG(Y)", "<A3>X<E4><FE><E2>Y)", "   10 X=LOG(Y)"},
    {"10 X=INP(1)", "<A3>X<E4><F5><E2>1)", "   10 X=INP(1)"},
    {"10 SCR", "<B2>", "   10 SCRATCH "},
    {"10 SCRATCH", "<B2>", "   10 SCRATCH "},
    // Keywords must be set off: a digit or a "$" next to them keeps them text.
    {"10PRINT X", "<A3>PRINTX", "   10 PRINTX"},
    {"10 FORI=1TO10", "<A3>FORI<E4>1TO10", "   10 FORI=1TO10"},
    {"10 X=CHR$(65)", "<A3>X<E4>CHR$<E2>65)", "   10 X=CHR$(65)"},
    {"10 X=FNA(1)", "<A3>X<E4><83>A<E2>1)", "   10 X=FNA(1)"},
    {"10 X=5> =3", "<A3>X<E4>5<E0>3", "   10 X=5>=3"},
    {"10 X=A<>B", "<A3>X<E4>A<E8>B", "   10 X=A<>B"},
    {"10 X=A AND NOT B OR C", "<A3>X<E4>A<DE><E6>B<DF>C", "   10 X=A AND  NOT B OR C"},
    {"10 FOR I=1 TO 9 STEP 2", "<9A>I<E4>1<80>9<89>2", "   10 FOR I=1 TO 9 STEP 2"},
    {"10 PRINT TAB(5);X", "<9B><84><E2>5);X", "   10 PRINT TAB(5);X"},
    // Line references after GOTO-like words, THEN and ELSE; commas dropped.
    {"10 IF A THEN 100 ELSE 200", "<9D>A<82>#100<81>#200", "   10 IF A THEN 100 ELSE 200"},
    {"10 ON I GOTO 10,20 , 30", "<B7>I<A1>#10#20#30", "   10 ON I GOTO 10,20,30"},
    {"10 GOTO 100,", "<A1>#100", "   10 GOTO 100"},
    {"10 GOSUB 5:RESTORE 7", "<A2>#5<98><A9>#7", "   10 GOSUB 5: RESTORE 7"},
    {"10 ERRSET 500", "<BD>#500", "   10 ERRSET 500"},
    {"10 EXIT 65534", "<C5>#65534", "   10 EXIT 65534"},
    {"10 ON X RESTORE 1,X", "<B7>X<A9>#1X", "   10 ON X RESTORE 1X"},
    // A new statement after ":", THEN and ELSE.
    {"10 A=1:B=2", "<A3>A<E4>1<98><A3>B<E4>2", "   10 A=1: B=2"},
    {"10 IF X THEN PRINT 1", "<9D>X<82><9B>1", "   10 IF X THEN  PRINT 1"},
    {"10 IF X THEN Y=1 ELSE Y=2", "<9D>X<82><A3>Y<E4>1<81><A3>Y<E4>2",
     "   10 IF X THEN  Y=1 ELSE  Y=2"},
    // Strings and REM keep their text; DATA items do not.
    {"10 PRINT \"a  b\";x", "<9B>\"a  b\";X", "   10 PRINT \"a  b\";X"},
    {"10 PRINT \"open", "<9B>\"open", "   10 PRINT \"open"},
    {"10 REM Hello, goto 10", "<AA> Hello, goto 10", "   10 REM Hello, goto 10"},
    {"10 DATA abc def", "<A0>ABC<AC>", "   10 DATA ABC DEF "},
    // A direct command keeps the rest of the line as typed, in any line;
    // XEQ only in an unnumbered one.
    {"10 LIST 10-20", "<CC> 10-20", "   10 LIST 10-20"},
    {"10 XEQ prog", "<B4>PROG", "   10 XEQ PROG"},
    // A "." never starts a keyword.
    {"10 X=.5", "<A3>X<E4>.5", "   10 X=.5"},
    // Lines that do not begin with a statement still list with the blank
    // after the number.
    {"10 .5", ".5", "   10 .5"},
    {"10 ABS(X)", "<E9><E2>X)", "   10 ABS(X)"},
    {"10 :PRINT", "<98><9B>", "   10 : PRINT "},
    {"10 TO", "<80>", "   10 TO "},
    // Leading blanks and control characters before the number.
    {" \t 65534 END", "<A8>", "65534 END "},
};

class LineCaseTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineCaseTest, StoresAndLists) {
  const LineCase& c = GetParam();
  ProgramMachine m;
  m.Enter(c.typed);
  const Bytes stored = m.TextOf(RecordNumber(m.in, m.in.ProgramStart()));
  EXPECT_EQ(Readable(stored), Readable(Notation(c.stored))) << c.typed;
  EXPECT_EQ(m.ListedRecord(m.in.ProgramStart()), c.listed) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(Lines, LineCaseTest, ::testing::ValuesIn(kLineCases));

// What a listed line reads back as: listing and retyping a line gives the
// same bytes again, for every case above.
TEST_P(LineCaseTest, ListedTextTokenizesToTheSameBytes) {
  const LineCase& c = GetParam();
  ProgramMachine m;
  m.Enter(c.typed);
  const Bytes stored = m.TextOf(RecordNumber(m.in, m.in.ProgramStart()));
  ASSERT_TRUE(m.Tokenize(m.ListedRecord(m.in.ProgramStart())));
  EXPECT_EQ(Readable(m.RecordText()), Readable(stored)) << c.typed;
}

TEST(Tokenize, UnnumberedLines) {
  ProgramMachine m;
  EXPECT_FALSE(m.Tokenize("xeq Prog,1"));
  EXPECT_EQ(Readable(m.RecordText()), "<B4> Prog,1");
  EXPECT_FALSE(m.Tokenize("  list 10 - 20"));
  EXPECT_EQ(Readable(m.RecordText()), "<CC> 10 - 20");
  EXPECT_FALSE(m.Tokenize(""));
  EXPECT_EQ(Readable(m.RecordText()), "");
  EXPECT_EQ(m.in.image.Byte(machine::kLineRecord), 4);
}

TEST(Tokenize, RecordHeaderAndColonBlanking) {
  ProgramMachine m;
  EXPECT_TRUE(m.Tokenize("1234 A=1:PRINT"));
  EXPECT_EQ(m.in.image.Word(machine::kLineRecord + 1), 1234);
  EXPECT_EQ(m.in.image.Byte(machine::kLineRecord), 3 + 6 + 1);
  EXPECT_EQ(m.in.image.Byte(machine::kLineBufferBlank), ' ');
  // The ":" in the typed text became a blank, so PRINT after it was accepted.
  EXPECT_EQ(m.in.image.Byte(machine::kLineBuffer + 8), ' ');
  EXPECT_EQ(Readable(m.RecordText()), "<A3>A<E4>1<98><9B>");
}

std::string Statements(int count) {
  std::string s = "10 ";
  for (int i = 0; i < count; ++i) s += i == 0 ? "A=1" : ":A=1";
  return s;
}

TEST(Tokenize, RecordLimitIs236Bytes) {
  ProgramMachine m;
  EXPECT_EQ(ErrorOf([&] { m.Tokenize(Statements(46)); }), std::nullopt);
  EXPECT_EQ(m.in.image.Byte(machine::kLineRecord), 233);
  EXPECT_EQ(ErrorOf([&] { m.Tokenize(Statements(47)); }), machine::err::kLineTooLong);
  // Exactly 236: 46 statements and three more characters.
  EXPECT_EQ(ErrorOf([&] { m.Tokenize(Statements(46) + "123"); }), std::nullopt);
  EXPECT_EQ(m.in.image.Byte(machine::kLineRecord), 236);
  EXPECT_EQ(ErrorOf([&] { m.Tokenize(Statements(46) + "1234"); }), machine::err::kLineTooLong);
}

TEST(Tokenize, NumbersAbove65535) {
  ProgramMachine m;
  EXPECT_EQ(ErrorOf([&] { m.Tokenize("65536 PRINT"); }), machine::err::kIntegerRange);
  EXPECT_EQ(ErrorOf([&] { m.Tokenize("10 GOTO 65536"); }), machine::err::kIntegerRange);
  EXPECT_EQ(ErrorOf([&] { m.Tokenize("10 ON X GOSUB 1,99999999999"); }),
            machine::err::kIntegerRange);
  EXPECT_EQ(ErrorOf([&] { m.Tokenize("65535 GOTO 65535"); }), std::nullopt);
}

// A line handed over without its CR stops at the end of lineBuffer.
TEST(Tokenize, LineWithoutCarriageReturn) {
  ProgramMachine m;
  m.in.image.Fill(machine::kLineBuffer, machine::kLineBufferChars + 1, ' ');
  m.in.image.SetByte(machine::kLineBuffer + machine::kLineBufferChars - 1, 'A');
  for (int i = 0; i < 5; ++i) {
    m.in.image.SetByte(
        static_cast<platform::Position>(machine::kLineBuffer + machine::kLineBufferChars + i),
        static_cast<std::uint8_t>("PRINT"[i]));
  }
  EXPECT_FALSE(program::Tokenize(m.in));
  EXPECT_EQ(Readable(m.RecordText()), "<A3>A");
}

TEST(ParseLineNumber, AtTheTextPointer) {
  ProgramMachine m;
  m.Type("  1 2 3 X");
  m.in.exec.textPointer = machine::kLineBuffer;
  EXPECT_EQ(ParseLineNumber(m.in), 123);
  EXPECT_EQ(m.in.exec.textPointer, machine::kLineBuffer + 8);
  EXPECT_EQ(ParseLineNumber(m.in), std::nullopt);
  EXPECT_EQ(m.in.exec.textPointer, machine::kLineBuffer + 8);
  m.Type("   ,5");
  m.in.exec.textPointer = machine::kLineBuffer;
  EXPECT_EQ(ParseLineNumber(m.in), std::nullopt);
  EXPECT_EQ(m.in.exec.textPointer, machine::kLineBuffer);
  m.Type("70000");
  m.in.exec.textPointer = machine::kLineBuffer;
  EXPECT_EQ(ErrorOf([&] { ParseLineNumber(m.in); }), machine::err::kIntegerRange);
}

TEST(ReadLineReference, MarkerAndNumber) {
  ProgramMachine m;
  m.Tokenize("10 GOTO 300,4");
  m.in.exec.textPointer = machine::kLineRecord + 4;
  EXPECT_EQ(ReadLineReference(m.in), 300);
  EXPECT_EQ(ReadLineReference(m.in), 4);
  EXPECT_EQ(m.in.exec.textPointer, machine::kLineRecord + 10);
  EXPECT_EQ(ReadLineReference(m.in), std::nullopt);
  EXPECT_EQ(m.in.exec.textPointer, machine::kLineRecord + 10);
}

// Every keyword typed alone as a statement of its own, in the form the
// acceptance rule takes: each gives its own token (or the token of the
// first entry that matches it).
TEST(Tokenize, EveryKeywordGivesItsToken) {
  ProgramMachine m;
  int checked = 0;
  for (const Keyword& k : KeywordTable()) {
    const std::string line = "IF " + std::string(k.spelling) + " ";
    m.Tokenize(line);
    const Bytes text = m.RecordText();
    ASSERT_GE(text.size(), 2u) << k.spelling;
    const bool sharedSpelling = k.spelling == "SCR";
    EXPECT_EQ(text[1], sharedSpelling ? 0xB2 : k.token) << k.spelling;
    ++checked;
  }
  EXPECT_EQ(checked, 125);
}

}  // namespace
}  // namespace tarn::program::testing
