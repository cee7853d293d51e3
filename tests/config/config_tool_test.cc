// CONFIG run as a program on copies of the built TARN12 (and TARN8).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Length of the configuration block, counted from the first byte of its signature.
constexpr std::size_t kBlockBytes = 4647;

Bytes ReadBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  // A missing file reads as empty, so comparing it with expected bytes fails instead of throwing.
  Bytes b(fs::exists(p) ? fs::file_size(p) : 0);
  f.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return b;
}
void WriteBytes(const fs::path& p, const Bytes& b) {
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}
std::string ReadText(const fs::path& p) {
  Bytes b = ReadBytes(p);
  return std::string(b.begin(), b.end());
}

// Where "###KM" occurs (the test spells it; the executables must hold it once).
std::vector<std::size_t> Signatures(const Bytes& b) {
  const std::string sig = std::string("###") + "KM";
  const std::boyer_moore_horspool_searcher searcher(sig.begin(), sig.end());
  std::vector<std::size_t> at;
  // The search resumes one byte after each hit, so two copies standing back to back both count.
  for (auto i = std::search(b.begin(), b.end(), searcher); i != b.end();
       i = std::search(i + 1, b.end(), searcher)) {
    at.push_back(static_cast<std::size_t>(i - b.begin()));
  }
  return at;
}

// The status is the exit code, or -1 when the shell did not exit normally.
struct Result {
  int status;
  std::string out, err;
};

// Each test gets a temporary directory of its own with a fresh copy of the built TARN12. Tests
// change that copy, and compare it with the bytes kept in original to prove that a refused run
// wrote nothing.
class ConfigTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the name has to be a writable array.
    char name[] = "/tmp/config-test-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    dir = name;
    exe = dir / "TARN12";
    fs::copy_file(TARN12_EXE, exe);
    original = ReadBytes(exe);
  }
  void TearDown() override { fs::remove_all(dir); }

  Result Config(const std::string& args, const fs::path& file) {
    // Only the file name is quoted here; callers quote values inside args that the shell must not
    // split or interpret.
    return Command(std::string(CONFIG_EXE) + " " + args + " '" + file.string() + "'");
  }
  // Runs `command` with standard input from /dev/null unless it has a pipe
  // of its own.
  Result Command(const std::string& command) {
    const fs::path out = dir / "stdout", err = dir / "stderr";
    // A redirection at the end of the line belongs to the last command of a pipeline and would
    // replace its pipe as standard input, so it is added only where there is no pipe.
    const std::string input = command.find('|') == std::string::npos ? " </dev/null" : "";
    const int rc = std::system(
        (command + " >'" + out.string() + "' 2>'" + err.string() + "'" + input).c_str());
    // std::system returns a wait status, not an exit code: an exit with 1 typically arrives as 256
    // and has to be unpacked.
    Result r{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadText(out), ReadText(err)};
    // The captures lie in the test's own directory and go at once, so FilesInDir lists only what
    // the test and the tool left there.
    fs::remove(out);
    fs::remove(err);
    return r;
  }
  Bytes Block(const fs::path& p) {
    Bytes b = ReadBytes(p);
    std::vector<std::size_t> at = Signatures(b);
    // The offsets used by the tests mean something only when there is a single block. Otherwise
    // the failure is recorded and a zero-filled block of full size returned, which keeps the
    // callers' fixed indexes in range.
    if (at.size() != 1) {
      ADD_FAILURE() << p << " holds " << at.size() << " signatures";
      return Bytes(kBlockBytes);
    }
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(at[0]),
                 b.begin() + static_cast<std::ptrdiff_t>(at[0] + kBlockBytes));
  }
  // Words are stored low byte first: 20h 4Eh is 4E20h, or 20000.
  static int Word(const Bytes& b, int at) { return b[at] | (b[at + 1] << 8); }
  // The text of message n (up to its double quote), or "<none>".
  static std::string Message(const Bytes& b, int n) {
    // The table of message words starts at offset 295, and its entries count from 256 bytes before
    // the block. The value 805 therefore means offset 549, which is just after the word of message
    // 126 (295 + 2 * 126 = 547).
    const int entry = Word(b, 295 + 2 * n);
    if (entry == 0) return "<none>";
    std::string s;
    // The texts end at offset 4553, so the loop stops there even when a closing quote is missing.
    for (int i = entry - 256; i < 4553 && b[i] != '"'; ++i) s += static_cast<char>(b[i]);
    return s;
  }
  // The order of a directory listing is unspecified; the callers expect exactly one name.
  std::vector<std::string> FilesInDir() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir, exe;
  Bytes original;
};

TEST_F(ConfigTool, ExecutablesCarryTheSignatureOnce) {
  EXPECT_EQ(Signatures(ReadBytes(TARN12_EXE)).size(), 1u);
  EXPECT_EQ(Signatures(ReadBytes(TARN8_EXE)).size(), 1u);
  // The tool itself must not contain the signature it looks for.
  EXPECT_EQ(Signatures(ReadBytes(CONFIG_EXE)).size(), 0u);
}

TEST_F(ConfigTool, Presets) {
  struct Case {
    const char* name;
    std::uint8_t type;
    Bytes cursorPrefix;  // length byte and bytes
    Bytes highlightOn;
  } cases[] = {
      {"ansi", '@', {2, 0x1B, '['}, {4, 0x1B, '[', '7', 'm'}},
      {"dumb", 'D', {0}, {0}},
      {"pc", 'C', {0}, {0}},
  };
  // The presets are applied one after the other to the same file, so dumb also has to clear the
  // strings that ansi left behind. A length byte of 0 means no string.
  for (const Case& c : cases) {
    ASSERT_EQ(Config(std::string("--preset ") + c.name, exe).status, 0) << c.name;
    const Bytes b = Block(exe);
    EXPECT_EQ(b[14], c.type) << c.name;
    EXPECT_TRUE(std::equal(c.cursorPrefix.begin(), c.cursorPrefix.end(), b.begin() + 34)) << c.name;
    EXPECT_TRUE(std::equal(c.highlightOn.begin(), c.highlightOn.end(), b.begin() + 77)) << c.name;
    EXPECT_EQ(Word(b, 5), 12361) << c.name;  // the build's program area is kept
    EXPECT_EQ(Word(b, 295), 805);
    EXPECT_EQ(Message(b, 52), "READY");
    // Messages 46, 51 and 56 have a special form: a length, leading blanks, a closing dollar sign.
    // MessagesFromAFile has the tool refuse a short 46, a 51 without the blanks and a 56 whose
    // dollar sign is not last.
    EXPECT_EQ(Message(b, 46).size(), 27u);
    EXPECT_EQ(Message(b, 51).substr(0, 5), "     ");
    EXPECT_EQ(Message(b, 56).back(), '$');
    EXPECT_EQ(Message(b, 1), "<none>");
    // Everything outside the block is as built.
    Bytes now = ReadBytes(exe);
    // The sizes must agree before the parts in front of and behind the block are compared, since
    // both comparisons step through the two files in parallel.
    ASSERT_EQ(now.size(), original.size());
    const std::size_t at = Signatures(now)[0];
    EXPECT_TRUE(
        std::equal(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(at), original.begin()));
    EXPECT_TRUE(std::equal(now.begin() + static_cast<std::ptrdiff_t>(at + kBlockBytes), now.end(),
                           original.begin() + static_cast<std::ptrdiff_t>(at + kBlockBytes)));
  }
  EXPECT_NE(Config("--preset vt52", exe).status, 0);
}

// Each case gives the bytes expected from a block offset on. Control strings are stored behind a
// length byte, and the listed zeros check that the unused rest is cleared. The sign-on text ends
// in a double quote instead. A function key's text is closed by FFh, which its length includes:
// RUN and a CR make 5. The program start is stored twice, as two equal words.
TEST_F(ConfigTool, SetFields) {
  struct Case {
    const char* assignment;
    int offset;
    Bytes bytes;
  } cases[] = {
      {"pollsPerUnit=0x100", 11, {0x00, 0x01}},
      {"terminalType=X", 14, {'X'}},
      {"terminalType=74", 14, {'J'}},
      {"screenRows=43", 30, {43}},
      {"cursorPrefix=\\e=", 34, {2, 0x1B, '=', 0}},
      {"highlightOn=\\e[1m", 77, {4, 0x1B, '[', '1', 'm', 0, 0}},
      {"cursorOn=\\x9B?25h", 98, {5, 0x9B, '?', '2', '5', 'h', 0}},
      {"signOnText=HI THERE", 265, {'H', 'I', ' ', 'T', 'H', 'E', 'R', 'E', '"', 0}},
      {"F5=RUN\\r", 4624, {5, 'R', 'U', 'N', 0x0D, 0xFF, 0}},
      {"F1=\\x060", 4608, {3, 0x06, '0', 0xFF, 0}},
      {"editKeys=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,0x19",
       237,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
      {"programStart=20000", 5, {0x20, 0x4E, 0x20, 0x4E}},
  };
  // A byte field takes a single character or a number, so X and 74 (the code of J) are both valid.
  // The escape \x reads exactly two digits: \x060 is the byte 06h followed by the character 0.
  for (const Case& c : cases) {
    // Single quotes keep the shell from touching blanks and backslashes, so the tool itself sees
    // \e and \x.
    const Result r = Config(std::string("--set '") + c.assignment + "'", exe);
    ASSERT_EQ(r.status, 0) << c.assignment << ": " << r.err;
    const Bytes b = Block(exe);
    EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), b.begin() + c.offset)) << c.assignment;
  }
}

// Among the refusals are a number too big for a byte, a text over its limit (26 letters where 25
// fit), an unknown field, an unknown escape, a list with too few keys, a setting without an equals
// sign and a key text holding FFh, the byte that closes such texts.
TEST_F(ConfigTool, RefusedSettingsLeaveTheFileAlone) {
  const char* refused[] = {
      "terminalType=256",
      "screenRows=abc",
      "highlightOn=\\e[1234567m",
      "nosuch=1",
      "signOnText=ABCDEFGHIJKLMNOPQRSTUVWXYZ",
      "F1=ABCD",
      "cursorMiddle=\\q",
      "editKeys=1,2",
      "programStart=100",
      "pollsPerUnit",
      "F2=\\xFF",
  };
  for (const char* s : refused) {
    // The preset in front is valid, so an unchanged file shows that the tool writes nothing until
    // every option has been accepted.
    const Result r = Config(std::string("--preset ansi --set '") + s + "'", exe);
    EXPECT_NE(r.status, 0) << s;
    EXPECT_FALSE(r.err.empty()) << s;
    EXPECT_EQ(ReadBytes(exe), original) << s;
  }
}

// Both options set the terminal type, and the later one wins whichever it is.
TEST_F(ConfigTool, OptionsApplyInTheirOrder) {
  ASSERT_EQ(Config("--set terminalType=X --preset dumb", exe).status, 0);
  EXPECT_EQ(Block(exe)[14], 'D');
  ASSERT_EQ(Config("--preset dumb --set terminalType=X", exe).status, 0);
  EXPECT_EQ(Block(exe)[14], 'X');
}

TEST_F(ConfigTool, MessagesFromAFile) {
  const fs::path messages = dir / "messages.txt";
  WriteBytes(messages, Bytes{});
  {
    std::ofstream f(messages);
    // The file mixes a comment, a blank line, a number alone, which removes that message, and a
    // line ending in CR LF, where the CR is dropped but the blanks before it are kept.
    f << "# my texts\n\n52 OK>\n46 EXPECTED CHARACTER MISSING:  ?\n2\n116 AGAIN  \r\n";
  }
  ASSERT_EQ(Config("--preset dumb --messages '" + messages.string() + "'", exe).status, 0);
  const Bytes b = Block(exe);
  EXPECT_EQ(Message(b, 52), "OK>");
  EXPECT_EQ(Message(b, 46), "EXPECTED CHARACTER MISSING:  ?");
  EXPECT_EQ(Message(b, 2), "<none>");
  EXPECT_EQ(Message(b, 116), "AGAIN  ");
  EXPECT_EQ(Message(b, 41), "DIVISION BY ZERO");  // untouched ones stay

  // The file is already configured here, so refusals are measured against this state and not
  // against the built one.
  const Bytes configured = ReadBytes(exe);
  // A double quote would end the stored text early, and 127 lies past the last table entry, 126.
  // The last two lines lack a leading number or the blank after it.
  const char* refused[] = {"46 TOO SHORT", "52 A\"B", "127 X",  "56 COSTS $5",
                           "48 DOS",       "51 FREE", "x TEXT", "52READY"};
  for (const char* line : refused) {
    {
      // The inner scope closes the stream, so the line is on disk before the tool is started.
      std::ofstream f(messages);
      f << line << "\n";
    }
    const Result r = Config("--messages '" + messages.string() + "'", exe);
    EXPECT_NE(r.status, 0) << line;
    EXPECT_EQ(ReadBytes(exe), configured) << line;
  }
}

TEST_F(ConfigTool, MessagesThatDoNotFitAreRefused) {
  const fs::path messages = dir / "long.txt";
  {
    std::ofstream f(messages);
    // These 66 texts take 71 bytes each with their closing quote, 4686 in all. The text area runs
    // from offset 549 to 4553 and holds 4004, the number the error has to name.
    for (int n = 60; n < 126; ++n) f << n << " " << std::string(70, 'M') << "\n";
  }
  const Result r = Config("--preset dumb --messages '" + messages.string() + "'", exe);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("4004"), std::string::npos);
  EXPECT_EQ(ReadBytes(exe), original);
}

// --show prints what --set and --messages read back: replaying it on an
// unconfigured copy rebuilds the same block.
TEST_F(ConfigTool, ShowReplaysToTheSameBlock) {
  ASSERT_EQ(Config("--preset ansi --set 'signOnText=AT HOME' --set F7=LIST", exe).status, 0);
  const Result shown = Config("--show", exe);
  ASSERT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find("terminalType = @"), std::string::npos);
  EXPECT_NE(shown.out.find("\n52 READY\n"), std::string::npos);

  std::string sets;
  std::ofstream messages(dir / "shown.txt");
  std::size_t start = 0;
  while (start < shown.out.size()) {
    std::size_t end = shown.out.find('\n', start);
    std::string line = shown.out.substr(start, end - start);
    start = end + 1;
    // Comment lines are skipped, lines that start with a digit go to the message file, and the
    // rest are field settings turned into --set options.
    if (line.empty() || line[0] == '#') continue;
    if (line[0] >= '0' && line[0] <= '9') {
      messages << line << "\n";
      continue;
    }
    const std::size_t eq = line.find(" = ");
    // The trailing comment is searched from the right, so a value that contains the same three
    // characters is not cut short.
    const std::size_t comment = line.rfind(" # ");
    ASSERT_NE(eq, std::string::npos) << line;
    // For "screenRows = 25 # x" the separator is at 10 and the comment at 15, which leaves 15 - 10
    // - 3 = 2 characters of value. Padding blanks are then removed.
    std::string value = line.substr(eq + 3, comment - eq - 3);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    sets += " --set '" + line.substr(0, eq) + "=" + value + "'";
  }
  // Closing flushes the messages, which the tool reads in the replay below.
  messages.close();
  const fs::path copy = dir / "TARN12.copy";
  fs::copy_file(TARN12_EXE, copy);
  const Result replay = Config(sets + " --messages '" + (dir / "shown.txt").string() + "'", copy);
  ASSERT_EQ(replay.status, 0) << replay.err;
  // The whole block is compared, so message words and unused bytes have to match too, not just the
  // fields shown.
  EXPECT_EQ(Block(copy), Block(exe));
}

// Values a field cannot mean are refused with the field and its range
// named; the ends of each range are taken.
TEST_F(ConfigTool, ValuesOutsideAFieldsRangeAreRefused) {
  // Values on both sides of a limit are paired, such as 2 and 3 rows or 8 and 9 bytes, so a limit
  // that shifts by one fails here.
  struct Case {
    const char* setting;
    const char* message;  // empty: accepted
  } cases[] = {
      {"printZoneWidth=0", "printZoneWidth must be 1-255, not 0"},
      {"printZoneWidth=1", ""},
      {"screenRows=2", "screenRows must be 3-255, not 2"},
      {"screenRows=0", "screenRows must be 3-255, not 0"},
      {"screenRows=3", ""},
      {"screenColumns=6", "screenColumns must be 7-255, not 6"},
      {"screenColumns=7", ""},
      {"screenColumns=255", ""},
      {"pollsPerUnit=0", "pollsPerUnit must be 1-65535, not 0"},
      {"pollsPerUnit=1", ""},
      {"highlightOn=\\e[1234567m", "highlightOn holds at most 6 bytes"},
      {"cursorPrefix=123456789", "cursorPrefix holds at most 8 bytes"},
      {"cursorPrefix=12345678", ""},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh copy, so an accepted value cannot influence the next case.
    fs::copy_file(TARN12_EXE, dir / "copy", fs::copy_options::overwrite_existing);
    const Bytes before = ReadBytes(dir / "copy");
    const Result r = Config(std::string("--preset ansi --set '") + c.setting + "'", dir / "copy");
    if (*c.message == 0) {
      EXPECT_EQ(r.status, 0) << c.setting << r.err;
    } else {
      EXPECT_EQ(r.status, 1) << c.setting;
      EXPECT_NE(r.err.find(c.message), std::string::npos) << c.setting << ": " << r.err;
      EXPECT_EQ(ReadBytes(dir / "copy"), before) << c.setting;
    }
  }
  // --show and --help state what the fields hold.
  const Result show = Config("--show", exe);
  EXPECT_NE(show.out.find("[3-255]"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("[at most 8 bytes]"), std::string::npos);
  EXPECT_NE(show.out.find("[at most 25 characters]"), std::string::npos);
  const Result help = Command(std::string(CONFIG_EXE) + " --help");
  EXPECT_NE(help.out.find("printZoneWidth [1-255]"), std::string::npos) << help.out;
}

// Anything but a regular file is named for what it is and never read
// whole or replaced: a directory, a device, a pipe, a message file that is
// a directory.
TEST_F(ConfigTool, FilesThatAreNotRegularAreRefused) {
  // Opening a pipe for reading normally waits for a writer, and this one has none. A tool that
  // opened it before checking its type would hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  struct Case {
    std::string args;
    fs::path file;
    const char* message;
  } cases[] = {
      {"--preset dumb", dir, "is a directory, not an executable file"},
      {"--show", dir, "is a directory"},
      {"--preset dumb", "/dev/null", "is a device, not an executable file"},
      {"--show", dir / "fifo", "is a pipe"},
      {"--messages '" + dir.string() + "'", exe, "is a directory, not a message file"},
  };
  for (const Case& c : cases) {
    const Result r = Config(c.args, c.file);
    EXPECT_EQ(r.status, 1) << c.file << " " << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.file << ": " << r.err;
  }
  // The directory and the pipe must still be what they were, not replaced by a newly written file.
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  EXPECT_EQ(ReadBytes(exe), original);
}

TEST_F(ConfigTool, Version) {
  const Result r = Command(std::string(CONFIG_EXE) + " --version");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("CONFIG"), std::string::npos);
  EXPECT_NE(r.out.find("3.8"), std::string::npos);
}

TEST_F(ConfigTool, FilesWithoutOrWithTwoSignaturesAreRefused) {
  const fs::path none = dir / "none";
  WriteBytes(none, Bytes(10000, 0x90));
  Result r = Config("--preset dumb", none);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("no configuration block"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(none), Bytes(10000, 0x90));

  const fs::path twice = dir / "twice";
  Bytes b = original;
  const Bytes block = Block(exe);
  // A second block at the end gives the file two signatures, so the tool cannot tell which one to
  // change.
  b.insert(b.end(), block.begin(), block.end());
  WriteBytes(twice, b);
  r = Config("--preset dumb", twice);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("2 times"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(twice), b);

  // A text spelling the signature would make a second one.
  const fs::path messages = dir / "sig.txt";
  {
    std::ofstream f(messages);
    // The two pieces meet in the output, so the message text holds the complete signature.
    f << "52 ###"
      << "KM\n";
  }
  r = Config("--preset dumb --messages '" + messages.string() + "'", exe);
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(ReadBytes(exe), original);

  EXPECT_NE(Config("--preset dumb", dir / "missing").status, 0);
}

TEST_F(ConfigTool, ReadOnlyFileIsLeftUntouched) {
  fs::permissions(exe, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Result r = Config("--preset dumb", exe);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("not writable"), std::string::npos) << r.err;
  EXPECT_EQ(ReadBytes(exe), original);
  EXPECT_EQ(fs::status(exe).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Showing needs no write access.
  EXPECT_EQ(Config("--show", exe).status, 0);
  // The refused run must not leave a temporary file beside the executable.
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"TARN12"});
}

TEST_F(ConfigTool, WritingKeepsTheModeAndLeavesNoTemporaryFile) {
  // Mode 0751 is an unusual one, so a replacement file created with default permissions would be
  // noticed.
  fs::permissions(exe, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_exec);
  ASSERT_EQ(Config("--preset pc", exe).status, 0);
  EXPECT_EQ(fs::status(exe).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                fs::perms::others_exec);
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"TARN12"});
  // Through a symbolic link the file itself is written.
  fs::create_symlink(exe, dir / "link");
  // Writing a new file over the given path would replace the link. It has to remain a link while
  // its target receives the ansi type.
  ASSERT_EQ(Config("--preset ansi", dir / "link").status, 0);
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(Block(exe)[14], '@');
}

TEST_F(ConfigTool, MenuAppliesAPresetAndWrites) {
  // The input picks preset 2 (dumb), uses S to enter one setting, and writes with W. The
  // pipeline's exit status is that of its last command, the tool.
  const Result r = Command("printf '2\\nS\\nscreenRows=30\\nW\\n' | " + std::string(CONFIG_EXE) +
                           " --menu '" + exe.string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  const Bytes b = Block(exe);
  EXPECT_EQ(b[14], 'D');
  EXPECT_EQ(b[30], 30);
  // Leaving with Q writes nothing.
  const Bytes before = ReadBytes(exe);
  ASSERT_EQ(
      Command("printf '1\\nQ\\n' | " + std::string(CONFIG_EXE) + " --menu '" + exe.string() + "'")
          .status,
      0);
  EXPECT_EQ(ReadBytes(exe), before);
}

TEST_F(ConfigTool, UnconfiguredInterpreterNamesConfig) {
  struct Case {
    const char* exe;
    const char* name;
  } cases[] = {{TARN12_EXE, "TARN12"}, {TARN8_EXE, "TARN8"}};
  for (const Case& c : cases) {
    // The built executables are run as they are, not from the configured copy. The piped statement
    // must not be executed: the output is compared whole and holds nothing but the two lines of
    // the notice.
    const Result r = Command(std::string("echo PRINT 1 | '") + c.exe + "'");
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.out, std::string("This version of TARN BASIC has not been configured.\r\n") +
                         "Please type: \"CONFIG " + c.name + "\" to configure.\r\n");
  }
}

}  // namespace
