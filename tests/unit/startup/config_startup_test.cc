// Start-up: the prefix and its file name, memory sizing, the command
// processor, the video set-up, the notices and the banner, and the name
// handed to XEQ.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/video.h"
#include "machine/interpreter.h"
#include "machine/width.h"
#include "startup/cold_start.h"
#include "startup/config_image.h"
#include "startup/plain_terminal.h"
#include "startup/program_prefix.h"
#include "startup/shutdown.h"
#include "tests/support/test_machine.h"

namespace tarn::startup {

using platform::Position;

using machine::Devices;
using machine::Interpreter;
namespace cfg = machine::cfg;
using machine::kCommandProcessorBytes;
using machine::kCommandProcessorPath;
namespace {

// Records what is written; has no keys.
class RecordingConsole : public platform::ConsoleDevice {
 public:
  // Both key calls answer -1 and InputEnded answers true, so a step that asks for a key gets none
  // and the test cannot hang waiting for one.
  int PollKey(bool) override { return -1; }
  int WaitKey() override { return -1; }
  bool InputEnded() override { return true; }
  bool IsTerminal() const override { return false; }
  void Write(std::uint8_t byte) override { written.push_back(static_cast<char>(byte)); }
  void Flush() override {}
  void PacePoll() override {}
  // The flag lets a refusal test check that the console was restored before the process was left.
  void Restore() override { restored = true; }
  std::string written;
  bool restored = false;
};

// Gives each test its own interpreter, wired to a console that records. The rig starts with an
// empty configuration block, so a test loads one itself, usually through Configure, before it runs
// a start-up step.
class Startup : public ::testing::Test {
 protected:
  // A block as the dumb preset leaves it, as far as start-up reads it.
  void Configure(std::uint8_t type = 'D') {
    // The load writes the whole block, so the terminal type must be set after it. It also clears
    // texts placed earlier, which is why PutMessage calls follow Configure.
    LoadConfigBlock(in);
    in.SetConfigByte(cfg::kTerminalType, type);
  }
  // Gives message n the text (with its terminator) at data position p.
  void PutMessage(int n, Position p, const std::string& text) {
    // Table entries are two bytes wide, hence 2 * n. The position 900 used by the tests lies in
    // the block's own text area, which begins at 805.
    in.SetConfigWord(cfg::kMessageTable + 2 * n, p);
    for (std::size_t i = 0; i < text.size(); ++i) {
      in.image.SetByte(static_cast<Position>(p + i), static_cast<std::uint8_t>(text[i]));
    }
  }
  // Turns a step's way of ending into a number: the status carried by LeaveProcess, or -1 if the
  // step returned normally. Other exceptions pass through and fail the test.
  int LeaveStatus(void (*step)(Interpreter&)) {
    try {
      step(in);
    } catch (const LeaveProcess& leave) {
      return leave.exitStatus;
    }
    return -1;
  }

  // Must stay declared before rig, which takes its address while being constructed; members are
  // built in declaration order and destroyed in reverse.
  RecordingConsole console;
  tarn::testing::TestMachine rig{tarn::testing::TestMachine::Block::kEmpty,
                                 Devices{&console, nullptr, nullptr, nullptr}};
  Interpreter& in = rig.in;
  // The carried block's program start depends on the number width: 3049h is 12361 and 2F89h is
  // 12169.
  const std::uint16_t programStart = machine::kDigits == 12 ? 12361 : 12169;
};

// A drive of 0 means none was named, 1 is A and 2 is B. Name and extension are padded with blanks
// to 8 and 3 characters, and consumed counts the characters of text read.
struct NameCase {
  const char* text;
  std::uint8_t drive;
  const char* name;
  const char* extension;
  int consumed;
  bool wildcard;
};

// Characters beyond a field's width are read but not kept: "a:longername.text" consumes 2 + 10 + 1
// + 4 = 17 and yields LONGERNA and TEX. A "*" fills the rest of its field with "?", leading blanks
// and a separator are skipped but counted, and a slash ends the name.
TEST(FcbName, ParsedAsDosDoes) {
  const NameCase cases[] = {
      {"", 0, "        ", "   ", 0, false},
      {"hello", 0, "HELLO   ", "   ", 5, false},
      {"B:PROG.BAS", 2, "PROG    ", "BAS", 10, false},
      {"a:longername.text", 1, "LONGERNA", "TEX", 17, false},
      {"  ;prog", 0, "PROG    ", "   ", 7, false},
      {"dir/prog", 0, "DIR     ", "   ", 3, false},
      {"*.bas", 0, "????????", "BAS", 5, true},
      {"pr?g", 0, "PR?G    ", "   ", 4, true},
      {"c:", 3, "        ", "   ", 2, false},
  };
  for (const NameCase& c : cases) {
    const FcbName fcb = ParseFcbName(c.text);
    EXPECT_EQ(fcb.drive, c.drive) << c.text;
    EXPECT_EQ(std::string(fcb.name.begin(), fcb.name.end()), c.name) << c.text;
    EXPECT_EQ(std::string(fcb.extension.begin(), fcb.extension.end()), c.extension) << c.text;
    EXPECT_EQ(fcb.consumed, c.consumed) << c.text;
    EXPECT_EQ(fcb.wildcard, c.wildcard) << c.text;
  }
}

TEST_F(Startup, PrefixCopiedWithTheProgramNameInItsFirstFcb) {
  Configure();
  in.options.programName = "b:Prog.bas";
  CopyProgramPrefix(in);
  // The prefix follows the DOS layout: an INT instruction at 0, the top of memory as a segment at
  // 2, the first file control block at 92 and the command tail at 80h.
  EXPECT_EQ(in.image.Byte(0), 0xCD);
  EXPECT_EQ(in.image.Word(2), kConventionalTop);
  EXPECT_EQ(in.image.Byte(92), 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.image.At(93)), 11), "PROG    BAS");
  // The tail's length counts the leading blank and the ten characters of the name, but not the
  // carriage return, so 12 bytes are compared below.
  EXPECT_EQ(in.image.Byte(0x80), 11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.image.At(0x81)), 12), " b:Prog.bas\r");
  EXPECT_EQ(in.ConfigWord(cfg::kPspSegment), platform::kPrefixSegment);
  EXPECT_TRUE(ProgramNamed(in));

  // Comes after the prefix copy. The text has the drive letter, the name padded to eight and a
  // carriage return, 2 + 8 + 1 = 11 characters; the extension BAS is left out.
  BuildXeqText(in);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.image.At(kXeqText)), 11), "B:PROG    \r");
}

// Without a drive the text starts with the name itself: eight padded characters and the carriage
// return make 9.
TEST_F(Startup, XeqTextWithoutDrive) {
  Configure();
  in.options.programName = "hello";
  CopyProgramPrefix(in);
  BuildXeqText(in);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.image.At(kXeqText)), 9), "HELLO   \r");
}

TEST_F(Startup, NoProgramNamedLeavesABlankName) {
  Configure();
  CopyProgramPrefix(in);
  EXPECT_FALSE(ProgramNamed(in));
  EXPECT_EQ(in.image.Byte(92), 0);
  EXPECT_EQ(in.image.Byte(0x80), 0);
}

struct MemoryCase {
  // The value 1 is a marker, not a byte count. It makes the row relative to programStart, which
  // differs between the two number widths.
  std::uint32_t asked;      // --memory; 0 = not given
  std::int32_t aboveStart;  // or relative to programStart when asked is 1
  bool starts;
  std::int32_t memorySize;  // -1: programStart + aboveStart
};

// Start-up needs 5999 bytes above programStart: at 12 digits 18360 bytes start and 18359 are
// refused. Requests above 65535, the highest 16-bit position, are cut to it.
TEST_F(Startup, MemorySizeAndItsLowerBound) {
  const MemoryCase cases[] = {
      {0, 0, true, 65535},     {70000, 0, true, 65535},
      {65300, 0, true, 65535},  // more than 4096 paragraphs above the data segment
      {40000, 0, true, 40000},  // the exact count, not rounded to paragraphs
      {1, 5999, true, -1},     {1, 5998, false, 0},
      {1, -12000, false, 0},
  };
  for (const MemoryCase& c : cases) {
    console.written.clear();
    Configure();
    // Neither the "$" nor the closing quote is printed; the expected output is the words and a
    // line end.
    PutMessage(56, 900, "LOW MEMORY$\"");
    in.options.memoryBytes =
        c.asked == 1 ? static_cast<std::uint32_t>(programStart + c.aboveStart) : c.asked;
    CopyProgramPrefix(in);
    const int status = LeaveStatus(SizeMemory);
    if (c.starts) {
      EXPECT_EQ(status, -1) << in.options.memoryBytes;
      const std::int32_t want = c.memorySize == -1 ? programStart + c.aboveStart : c.memorySize;
      EXPECT_EQ(in.machine.memorySize, want) << in.options.memoryBytes;
      EXPECT_EQ(console.written, "");
    } else {
      EXPECT_EQ(status, kStartRefusedStatus) << in.options.memoryBytes;
      EXPECT_EQ(console.written, "LOW MEMORY\r\n");
      EXPECT_TRUE(console.restored);
    }
  }
}

// A cursor-addressed terminal keeps its shadow screen below memoryLimit; an
// image larger than the memory above the program area is refused as too
// little memory instead of wrapping round the segment.
TEST_F(Startup, ShadowScreenMustFitTheMemory) {
  // The image takes two bytes a cell. 100 by 200 needs 40000, which fits below 65535 but not in
  // 20000. With 5999 bytes above programStart, 25 by 80 fits with 4000, while 30 by 100 would need
  // 6000, one too many.
  struct Case {
    Position memorySize;
    int rows, columns;
    bool starts;
  } cases[] = {
      {65535, 25, 80, true},
      {65535, 100, 200, true},
      {20000, 100, 200, false},
      {static_cast<Position>(programStart + 5999), 25, 80, true},
      {static_cast<Position>(programStart + 5999), 30, 100, false},
  };
  for (const Case& c : cases) {
    console.written.clear();
    Configure('@');
    PutMessage(56, 900, "LOW MEMORY$\"");
    // Each control string is stored as a length byte and then its characters. Prefix, middle and
    // suffix together give the ANSI cursor sequence: ESC [, a number, a semicolon, a number, H.
    const std::uint8_t cursor[] = {2, 0x1B, '['};
    for (int i = 0; i < 3; ++i) in.SetConfigByte(cfg::kCursorPrefix + i, cursor[i]);
    in.SetConfigByte(cfg::kCursorMiddle, 1);
    in.SetConfigByte(cfg::kCursorMiddle + 1, ';');
    in.SetConfigByte(cfg::kCursorSuffix, 1);
    in.SetConfigByte(cfg::kCursorSuffix + 1, 'H');
    in.SetConfigByte(cfg::kScreenRows, static_cast<std::uint8_t>(c.rows));
    in.SetConfigByte(cfg::kScreenColumns, static_cast<std::uint8_t>(c.columns));
    // Set directly, since SizeMemory does not run in this test.
    in.machine.memorySize = c.memorySize;
    const int status = LeaveStatus(SetUpConsole);
    if (c.starts) {
      EXPECT_EQ(status, -1) << c.rows << "x" << c.columns;
      // The driver's working copy of the size (it may keep fewer rows).
      EXPECT_EQ(in.machine.memoryLimit, c.memorySize - in.term.rows * in.term.columns * 2);
      // Rules out a screen of no rows or columns, which would satisfy the equality above without
      // reserving anything.
      EXPECT_LT(in.machine.memoryLimit, c.memorySize);
      // Searched for rather than compared with an empty string, because setting up this terminal
      // may write control strings of its own.
      EXPECT_EQ(console.written.find("LOW MEMORY"), std::string::npos);
    } else {
      EXPECT_EQ(status, kStartRefusedStatus) << c.rows << "x" << c.columns;
      EXPECT_NE(console.written.find("LOW MEMORY\r\n"), std::string::npos);
    }
  }
}

// The first COMSPEC entry wins, and the name must match up to the "=", so COMSPECX does not count.
// An empty value is treated as unset. A path of 129 characters is taken, while one of 130 falls
// back to /bin/sh.
TEST_F(Startup, CommandProcessorFromComspec) {
  const std::string longest(129, 'x');
  const std::string tooLong(130, 'y');
  struct Case {
    std::vector<std::string> environment;
    std::string path;
  } cases[] = {
      {{"HOME=/root"}, "/bin/sh"},
      {{"HOME=/root", "COMSPEC=/usr/bin/zsh", "COMSPEC=/bin/other"}, "/usr/bin/zsh"},
      {{"COMSPECX=/bin/no"}, "/bin/sh"},
      {{"COMSPEC="}, "/bin/sh"},
      {{"COMSPEC=" + longest}, longest},
      {{"COMSPEC=" + tooLong}, "/bin/sh"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> env;
    // The pointers borrow from the strings in the case, which outlive the call. The null pushed
    // after them ends the list, as in a process environment.
    for (const auto& e : c.environment) env.push_back(e.c_str());
    env.push_back(nullptr);
    // Filling with a non-zero byte first means that the terminator and the zero in the last byte
    // can only come from the call under test.
    in.image.Fill(kCommandProcessorPath, kCommandProcessorBytes, 0xEE);
    FindCommandProcessorIn(in, env.data());
    EXPECT_EQ(in.machine.commandProcessorPath, c.path);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.image.At(kCommandProcessorPath))),
              c.path);
    EXPECT_EQ(
        in.image.Byte(static_cast<Position>(kCommandProcessorPath + kCommandProcessorBytes - 1)),
        0);
  }
}

// Only type C looks at the video mode. Mode 7 selects the monochrome segment, modes 2 and 3 are
// kept, and 0 and 4 are replaced by 3. Other types use the data segment and leave the mode alone.
TEST_F(Startup, VideoSegmentByTerminalAndMode) {
  struct Case {
    std::uint8_t type, mode;
    std::uint16_t segment;
    bool colour;
    std::uint8_t modeAfter;
  } cases[] = {
      {'D', 4, platform::kDataSegment, false, 4},
      {'@', 0, platform::kDataSegment, false, 0},
      {'C', 7, platform::kMonoVideoSegment, false, 7},
      {'C', 3, platform::kColourVideoSegment, true, 3},
      {'C', 2, platform::kColourVideoSegment, true, 2},
      {'C', 4, platform::kColourVideoSegment, true, 3},  // graphics: switched to text mode 3
      {'C', 0, platform::kColourVideoSegment, true, 3},
  };
  for (const Case& c : cases) {
    Configure(c.type);
    // The BIOS keeps the current video mode at offset 49h of its data segment; SetUpVideo reads it
    // there, and the last check reads it back.
    in.memory.Write(platform::kBiosDataSegment, 0x49, c.mode);
    console::SetUpVideo(in);
    EXPECT_EQ(in.machine.videoSegment, c.segment) << c.type << int{c.mode};
    EXPECT_EQ(in.machine.colourAdapter, c.colour) << c.type << int{c.mode};
    EXPECT_EQ(in.memory.Read(platform::kBiosDataSegment, 0x49), c.modeAfter);
  }
}

TEST_F(Startup, UnconfiguredNoticeNamesConfigAndTheBuild) {
  // Loaded without Configure, so the terminal type stays 0, which is what marks the block as
  // unconfigured.
  LoadConfigBlock(in);
  EXPECT_EQ(LeaveStatus(RefuseUnconfigured), kStartRefusedStatus);
  EXPECT_EQ(console.written,
            std::string("This version of TARN BASIC has not been configured.\r\n") +
                "Please type: \"CONFIG TARN" + std::to_string(machine::kDigits) +
                "\" to configure.\r\n");
  console.written.clear();
  Configure();
  EXPECT_EQ(LeaveStatus(RefuseUnconfigured), -1);
  EXPECT_EQ(console.written, "");
}

TEST_F(Startup, Banner) {
  Configure();
  const char signOn[] = "SITE\"";
  // Five characters take in the closing quote but not the string's own zero byte.
  for (int i = 0; i < 5; ++i)
    in.SetConfigByte(cfg::kSignOnText + i, static_cast<std::uint8_t>(signOn[i]));
  ShowBanner(in);
  std::string want;
  for (int i = 0; i < 24; ++i) want += "\r\n";
  want += "TARN BASIC 3.8  (22Jun87) \r\n";
  const std::size_t notices = want.size();
  // An assertion, because substr throws when its start lies beyond the end of the string.
  ASSERT_GT(console.written.size(), notices);
  // Two notice lines of any text, a blank line, the sign-on, the precision.
  const std::string rest = console.written.substr(notices);
  const std::size_t first = rest.find("\r\n");
  const std::size_t second = rest.find("\r\n", first + 2);
  // Also covers a missing first line end: if there is none, the second search finds none either.
  ASSERT_NE(second, std::string::npos);
  EXPECT_GT(first, 0u);
  // A second line end directly after the first would sit at first + 2, so anything greater proves
  // that the second notice line has text.
  EXPECT_GT(second, first + 2);
  EXPECT_EQ(console.written.substr(0, notices), want);
  // The digit count is padded to two columns, so the 8-digit build prints a blank before its 8.
  EXPECT_EQ(rest.substr(second + 2), std::string("\r\nSITE\r\n\r\n") +
                                         (machine::kDigits == 12 ? "12" : " 8") +
                                         " Digit precision version\r\n\r\n");
}

// The letters A to Y fill all 25 bytes of the field and leave no room for a quote. The block holds
// one in the byte right after it, and the text ends there.
TEST_F(Startup, SignOnOfTwentyFiveCharactersEndsAtTheBlocksQuote) {
  Configure();
  for (int i = 0; i < 25; ++i)
    in.SetConfigByte(cfg::kSignOnText + i, static_cast<std::uint8_t>('A' + i));
  ShowBanner(in);
  EXPECT_NE(console.written.find("\r\nABCDEFGHIJKLMNOPQRSTUVWXY\r\n"), std::string::npos);
}

// The count replaces the five x's, right-aligned. It is memoryLimit - 1 - programStart, so 65535
// gives 53173 at 12 digits. The second call prints nothing, because the first one sets
// freeNoticeShown.
TEST_F(Startup, FreeMemoryNoticeOnce) {
  Configure();
  PutMessage(51, 900, "xxxxx BYTES FREE\"");
  in.machine.memoryLimit = 65535;
  ShowFreeMemory(in);
  ShowFreeMemory(in);
  const int free = 65535 - 1 - programStart;
  EXPECT_EQ(console.written, std::to_string(free) + " BYTES FREE\r\n");

  console.written.clear();
  in.machine.freeNoticeShown = false;
  // One byte is not counted: 101 above programStart shows as 100, with two blanks in front to fill
  // the five columns.
  in.machine.memoryLimit = static_cast<Position>(programStart + 101);
  ShowFreeMemory(in);
  EXPECT_EQ(console.written, "  100 BYTES FREE\r\n");
}

// Three characters before the quote are too few for a five-column count. The number is still
// printed in full, and "next", which lies beyond the quote, is not.
TEST_F(Startup, FreeMemoryWithAShortOrMissingText) {
  Configure();
  PutMessage(51, 900, "abc\"next\"");
  in.machine.memoryLimit = static_cast<Position>(programStart + 43);
  ShowFreeMemory(in);
  EXPECT_EQ(console.written, "   42\r\n");
  EXPECT_EQ(in.image.Byte(903), '"');  // the text's end is not written over

  console.written.clear();
  in.machine.freeNoticeShown = false;
  // A zero entry means the message has no text; only the line end is then printed, without the
  // count.
  in.SetConfigWord(cfg::kMessageTable + 2 * 51, 0);
  ShowFreeMemory(in);
  EXPECT_EQ(console.written, "\r\n");
}

// A program named by a path keeps its own extension in the name XEQ gets,
// and needs no blank padding.
TEST_F(Startup, XeqTextOfAProgramPath) {
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {{"Hello.Txt", "HELLO.TXT\r"}, {"PROG", "PROG\r"}, {"ABCDEFGH.B", "ABCDEFGH.B\r"}};
  for (const Case& c : cases) {
    in.options.programName = c.name;
    // This flag selects the form with the extension. Compare
    // PrefixCopiedWithTheProgramNameInItsFirstFcb, where BAS is dropped and the name padded.
    in.options.programByPath = true;
    CopyProgramPrefix(in);
    BuildXeqText(in);
    const std::string want = c.text;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.image.At(kXeqText)), want.size()), want)
        << c.name;
  }
}

// A batch run's terminal: the plain type without control strings whatever
// the block held, the configured message texts and print zone kept; a
// block without texts gets the English ones.
TEST_F(Startup, PlainTerminalForBatchRuns) {
  Configure('@');
  // Gives the block control strings and a width of 132, so that the checks below can tell a reset
  // from values that were already plain.
  in.SetConfigByte(cfg::kCursorPrefix, 2);
  in.SetConfigByte(cfg::kCursorPrefix + 1, 0x1B);
  in.SetConfigByte(cfg::kCursorPrefix + 2, '[');
  in.SetConfigByte(cfg::kHighlightOn, 1);
  in.SetConfigByte(cfg::kScreenColumns, 132);
  in.SetConfigByte(cfg::kPrintZoneWidth, 10);
  PutMessage(41, 900, "DIVIDED BY NOUGHT\"");
  UsePlainTerminal(in);
  EXPECT_EQ(in.TerminalType(), kTerminalPlain);
  // A length byte of 0 makes a control string empty.
  EXPECT_EQ(in.ConfigByte(cfg::kCursorPrefix), 0);
  EXPECT_EQ(in.ConfigByte(cfg::kHighlightOn), 0);
  EXPECT_EQ(in.ConfigByte(cfg::kScreenColumns), 80);
  EXPECT_EQ(in.ConfigByte(cfg::kPrintZoneWidth), 10);
  // The entry must still point at 900, which shows that the configured text was kept and not
  // replaced by the English one.
  EXPECT_EQ(in.ConfigWord(cfg::kMessageTable + 2 * 41), 900);
  EXPECT_EQ(in.image.Byte(900), 'D');

  // Never configured: the terminal type is 0 and no message has a text.
  LoadConfigBlock(in);
  UsePlainTerminal(in);
  EXPECT_EQ(in.TerminalType(), kTerminalPlain);
  // Follows the message's table entry and collects characters up to the closing quote. Nothing
  // else stops the loop, so it is only for messages that have a text.
  auto text = [&](int n) {
    std::string t;
    for (Position p = in.ConfigWord(cfg::kMessageTable + 2 * n); in.image.Byte(p) != '"'; ++p) {
      t.push_back(static_cast<char>(in.image.Byte(p)));
    }
    return t;
  };
  EXPECT_EQ(text(41), "DIVISION BY ZERO");
  EXPECT_EQ(text(56), "NOT ENOUGH MEMORY$");
  EXPECT_EQ(text(118), "FOR WITHOUT NEXT");
  // Not every message gets an English text: number 1 has none, and its entry stays 0.
  EXPECT_EQ(in.ConfigWord(cfg::kMessageTable + 2 * 1), 0);
}

}  // namespace
}  // namespace tarn::startup
