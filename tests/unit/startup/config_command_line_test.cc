// The host command line of TARN12 and TARN8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/command_line.h"

namespace tarn::startup {
namespace {

// Runs argument lists through ParseCommandLine and checks the CommandLine that comes back: the
// action, the options and, for a refusal, its message. Parse puts a program name in front as
// argument zero, so the tests list only the words after it. Its printer string is the fallback
// that --printer overrides. Each call parses from scratch, so no option carries over from one test
// or table row to the next.
CommandLine Parse(std::vector<const char*> args, const char* printer = nullptr) {
  args.insert(args.begin(), "TARN");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), printer);
}

// An absent call limit is an empty optional, not 0, because CallLimit shows that 0 is itself a
// limit a user can give.
TEST(CommandLine, Defaults) {
  const CommandLine c = Parse({});
  EXPECT_EQ(c.action, CommandLine::Action::Run);
  EXPECT_EQ(c.options.memoryBytes, 0u);
  EXPECT_EQ(c.options.printerFile, "PRINTER.TXT");
  EXPECT_TRUE(c.options.translateCodePage);
  EXPECT_EQ(c.options.currentDrive, 'C');
  EXPECT_TRUE(c.options.mounts.empty());
  EXPECT_EQ(c.options.programName, "");
  EXPECT_FALSE(c.options.callLimit.has_value());
}

// The last row is the largest limit accepted, fifteen nines. One more, 1000000000000000, stands
// among the refusals.
TEST(CommandLine, CallLimit) {
  const struct {
    const char* value;
    std::uint64_t limit;
  } rows[] = {
      {"0", 0}, {"1", 1}, {"200000000", 200'000'000}, {"999999999999999", 999'999'999'999'999}};
  for (const auto& row : rows) {
    const CommandLine c = Parse({"--call-limit", row.value, "PROG"});
    ASSERT_EQ(c.action, CommandLine::Action::Run) << row.value << ": " << c.message;
    EXPECT_EQ(c.options.callLimit, std::optional<std::uint64_t>(row.limit)) << row.value;
  }
}

TEST(CommandLine, OptionsBeforeTheProgram) {
  // Drive letters arrive in either case and are stored as capitals, so a: and A: name the same
  // mount.
  const CommandLine c =
      Parse({"--memory", "20000", "--printer", "out.txt", "--mount", "a:/tmp/x", "--mount", "B:/b",
             "--mount", "A:/tmp/y", "--drive", "b", "--8bit", "B:PROG.BAS"},
            "env.txt");
  ASSERT_EQ(c.action, CommandLine::Action::Run) << c.message;
  EXPECT_EQ(c.options.memoryBytes, 20000u);
  EXPECT_EQ(c.options.printerFile, "out.txt");
  EXPECT_FALSE(c.options.translateCodePage);
  EXPECT_EQ(c.options.currentDrive, 'B');
  ASSERT_EQ(c.options.mounts.size(), 2u);  // the later A: replaced the first
  // Replacing a mount also moves it: of a:, B: and A: the first entry goes and the new one joins
  // the end, which leaves B: at index 0.
  EXPECT_EQ(c.options.mounts[0].letter, 'B');
  EXPECT_EQ(c.options.mounts[1].letter, 'A');
  EXPECT_EQ(c.options.mounts[1].folder, "/tmp/y");
  EXPECT_EQ(c.options.programName, "B:PROG.BAS");
}

TEST(CommandLine, PrinterDefaultsAndCommand) {
  EXPECT_EQ(Parse({}, "fromenv.txt").options.printerFile, "fromenv.txt");
  // An empty fallback counts as none, so the built-in file name is used.
  EXPECT_EQ(Parse({}, "").options.printerFile, "PRINTER.TXT");
  const CommandLine c = Parse({"--printer-command", "lpr -P x"});
  EXPECT_EQ(c.options.printerCommand, "lpr -P x");
}

TEST(CommandLine, HelpAndVersion) {
  EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::Help);
  // A valid option before --version does not hide it, and no program is needed.
  EXPECT_EQ(Parse({"--memory", "100", "--version"}).action, CommandLine::Action::Version);
}

TEST(CommandLine, Refusals) {
  // Most rows break one rule. Both batch rows lack a program, --list takes no program beside its
  // file, and nothing may follow the program name. Mounting C: on one folder and naming a program
  // in another is refused, while ProgramPaths accepts C:/tmp with /tmp/B.BAS, where the two
  // folders agree.
  const std::vector<std::vector<const char*>> refused = {
      {"--memory"},
      {"--memory", "0"},
      {"--memory", "12k"},
      {"--drive", "1"},
      {"--drive", "cd"},
      {"--mount", "C"},
      {"--mount", "1:/x"},
      {"--mount", "C:"},
      {"--colour"},
      {"progs/longername.bas"},
      {"progs/"},
      {"progs/*.BAS"},
      {"progs/a.b.c"},
      {"--mount", "C:/nonexistent-folder", "progs/hello"},
      {"--batch"},
      {"-b", "--memory", "100"},
      {"--list"},
      {"--list", "X.BAS", "PROG"},
      {"--call-limit"},
      {"--call-limit", "-1"},
      {"--call-limit", "1e6"},
      {"--call-limit", "1000000000000000"},
      {"*.BAS"},
      {"PROG", "EXTRA"},
      {"PROG", "--memory", "100"},
      {"A:"},
  };
  for (const auto& args : refused) {
    const CommandLine c = Parse(args);
    EXPECT_EQ(c.action, CommandLine::Action::Refuse) << args[0];
    // Only the presence of a message is fixed here, not its wording.
    EXPECT_FALSE(c.message.empty());
  }
}

// A program named by a path: its folder becomes the current drive (the
// letter --drive names), its name the program, extension and all.
TEST(CommandLine, ProgramPaths) {
  struct Case {
    std::vector<const char*> args;
    char drive;
    const char* folder;
    const char* name;
  } cases[] = {
      {{"progs/hello.bas"}, 'C', "progs", "hello.bas"},
      {{"../x/HELLO.BAS"}, 'C', "../x", "HELLO.BAS"},
      {{"/HELLO"}, 'C', "/", "HELLO"},
      {{"./Prog.Txt"}, 'C', ".", "Prog.Txt"},
      {{"--drive", "d", "-b", "/tmp/a/B.BAS"}, 'D', "/tmp/a", "B.BAS"},
      {{"--mount", "C:/tmp", "/tmp/B.BAS"}, 'C', "/tmp", "B.BAS"},
  };
  // The split falls at the last slash: /tmp/a/B.BAS gives /tmp/a and B.BAS. A file directly under
  // the root keeps "/" as its folder rather than an empty string.
  for (const Case& t : cases) {
    const CommandLine c = Parse(t.args);
    ASSERT_EQ(c.action, CommandLine::Action::Run) << t.args.back() << ": " << c.message;
    EXPECT_TRUE(c.options.programByPath);
    // One mount is expected even in the row that also passes --mount for C:, since the path's
    // folder and the given one share a single entry.
    ASSERT_EQ(c.options.mounts.size(), 1u);
    EXPECT_EQ(c.options.mounts[0].letter, t.drive);
    EXPECT_EQ(c.options.mounts[0].folder, t.folder);
    EXPECT_EQ(c.options.programName, t.name);
  }
  // Without a slash the name is no path, so no folder is mounted for it.
  EXPECT_FALSE(Parse({"HELLO.BAS"}).options.programByPath);
  EXPECT_TRUE(Parse({"HELLO.BAS"}).options.mounts.empty());
}

TEST(CommandLine, BatchAndList) {
  const CommandLine batch = Parse({"-b", "HELLO"});
  EXPECT_EQ(batch.action, CommandLine::Action::Run);
  EXPECT_TRUE(batch.options.batch);
  EXPECT_TRUE(Parse({"--batch", "HELLO"}).options.batch);
  EXPECT_FALSE(Parse({"HELLO"}).options.batch);
  const CommandLine list = Parse({"--8bit", "--list", "old/prog.bas.orig"});
  EXPECT_EQ(list.action, CommandLine::Action::List);
  EXPECT_EQ(list.options.listFile, "old/prog.bas.orig");
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
  // The "--" itself is dropped and does not become the program name.
  const CommandLine c = Parse({"--", "HELLO"});
  EXPECT_EQ(c.action, CommandLine::Action::Run);
  EXPECT_EQ(c.options.programName, "HELLO");
}

}  // namespace
}  // namespace tarn::startup
