// The host command line of TARN12 and TARN8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/command_line.h"

namespace tarn::startup {
namespace {

CommandLine Parse(std::vector<const char*> args, const char* printer = nullptr) {
  args.insert(args.begin(), "TARN");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), printer);
}

TEST(CommandLine, Defaults) {
  const CommandLine c = Parse({});
  EXPECT_EQ(c.action, CommandLine::Action::Run);
  EXPECT_EQ(c.options.memoryBytes, 0u);
  EXPECT_EQ(c.options.printerFile, "PRINTER.TXT");
  EXPECT_TRUE(c.options.translateCodePage);
  EXPECT_EQ(c.options.currentDrive, 'C');
  EXPECT_TRUE(c.options.mounts.empty());
  EXPECT_EQ(c.options.programName, "");
}

TEST(CommandLine, OptionsBeforeTheProgram) {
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
  EXPECT_EQ(c.options.mounts[0].letter, 'B');
  EXPECT_EQ(c.options.mounts[1].letter, 'A');
  EXPECT_EQ(c.options.mounts[1].folder, "/tmp/y");
  EXPECT_EQ(c.options.programName, "B:PROG.BAS");
}

TEST(CommandLine, PrinterDefaultsAndCommand) {
  EXPECT_EQ(Parse({}, "fromenv.txt").options.printerFile, "fromenv.txt");
  EXPECT_EQ(Parse({}, "").options.printerFile, "PRINTER.TXT");
  const CommandLine c = Parse({"--printer-command", "lpr -P x"});
  EXPECT_EQ(c.options.printerCommand, "lpr -P x");
}

TEST(CommandLine, HelpAndVersion) {
  EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(Parse({"--memory", "100", "--version"}).action, CommandLine::Action::Version);
}

TEST(CommandLine, Refusals) {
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
      {"progs/hello"},
      {"*.BAS"},
      {"PROG", "EXTRA"},
      {"PROG", "--memory", "100"},
      {"A:"},
  };
  for (const auto& args : refused) {
    const CommandLine c = Parse(args);
    EXPECT_EQ(c.action, CommandLine::Action::Refuse) << args[0];
    EXPECT_FALSE(c.message.empty());
  }
}

TEST(CommandLine, DoubleDashEndsTheOptions) {
  const CommandLine c = Parse({"--", "HELLO"});
  EXPECT_EQ(c.action, CommandLine::Action::Run);
  EXPECT_EQ(c.options.programName, "HELLO");
}

}  // namespace
}  // namespace tarn::startup
