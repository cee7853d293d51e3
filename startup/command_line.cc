/*
 * Turns the host's argument list into a CommandLine: an action, filled-in HostOptions and, on
 * refusal, a message. One pass from left to right reads the options; what follows them is at most
 * one program name. The first bad argument ends the parse through Refuse, and the small parsers
 * write their result only on success. A program given by path is resolved last, because it depends
 * on the current drive and the mounts that the options set.
 */
#include "startup/command_line.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "machine/width.h"
#include "platform/dos_names.h"
#include "startup/program_prefix.h"

namespace tarn::startup {

using machine::HostOptions;
using platform::DriveMount;

namespace {

// The letter is stored in upper case, so "c" and "C" compare equal when mounts are matched against
// the current drive. The casts to unsigned char are needed because std::isalpha and std::toupper
// are undefined for negative values.
bool ParseDriveLetter(std::string_view text, char& letter) {
  if (text.size() != 1 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return true;
}

bool ParseByteCount(std::string_view text, std::uint32_t& n) {
  // Nine digits at most, so the largest value, 999999999, fits 32 bits and the loop needs no
  // overflow test. Signs, blanks and suffixes such as "640K" fail the digit test.
  if (text.empty() || text.size() > 9) return false;
  std::uint32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (v == 0) return false;
  n = v;
  return true;
}

// An instruction count for --call-limit: 0 (no limit) up to 15 digits.
bool ParseInstructionCount(std::string_view text, std::uint64_t& n) {
  if (text.empty() || text.size() > 15) return false;
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  n = v;
  return true;
}

// The program name must be a whole DOS name: the parser has to read all
// of it, and it must name one file.
bool ValidProgramName(std::string_view name) {
  FcbName fcb = ParseFcbName(name);
  // A blank first character means that no name was given. The search for separators is a test of
  // its own: one of them anywhere refuses the name even if the parser counted it as read.
  return fcb.consumed == static_cast<int>(name.size()) && fcb.name[0] != ' ' && !fcb.wildcard &&
         name.find_first_of(" \t;,=+") == std::string_view::npos;
}

CommandLine Refuse(std::string message) {
  CommandLine c;
  c.action = CommandLine::Action::Refuse;
  c.message = std::move(message);
  return c;
}

// Compares the folders themselves, not their spelling, so "." matches its absolute path. With the
// error code passed, a folder that can't be examined gives false instead of an exception.
bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

// A program named by a host path (it holds a "/"): its folder becomes the
// current drive and the last part must be an 8.3 name.  Empty when taken,
// else why not.
std::string TakeProgramPath(std::string_view path, HostOptions& o) {
  // The path must hold a "/". "work/DEMO.BAS" splits into "work" and "DEMO.BAS"; for "/DEMO.BAS"
  // the part before the slash is empty, so the root is named explicitly.
  const std::size_t slash = path.rfind('/');
  const std::string folder(slash == 0 ? std::string_view("/") : path.substr(0, slash));
  const std::string_view base = path.substr(slash + 1);
  if (!platform::HostToShortName(base) || !ValidProgramName(base)) {
    return "the program's file name must be a DOS 8.3 name (NAME.BAS, at most 8 and 3 "
           "characters), not \"" +
           std::string(base) + "\"";
  }
  // An explicit mount of the current drive may stay only if it is the same folder. This is settled
  // before o is changed, so a refusal leaves the options as they were.
  for (const DriveMount& m : o.mounts) {
    if (m.letter == o.currentDrive && !SameFolder(m.folder, folder)) {
      return std::string("the program's folder ") + folder + " is not the folder that --mount " +
             m.letter + ": names for the current drive";
    }
  }
  // Removing the old entry first keeps one mount per letter.
  std::erase_if(o.mounts, [&](const DriveMount& m) { return m.letter == o.currentDrive; });
  o.mounts.push_back({o.currentDrive, folder});
  o.programName = std::string(base);
  // Makes BuildXeqText keep the extension and leave out the padding blanks.
  o.programByPath = true;
  return {};
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, const char* printerDefault) {
  CommandLine c;
  HostOptions& o = c.options;
  // Set before the options are read, so that --printer overrides it; an empty value counts as
  // none.
  if (printerDefault && *printerDefault) o.printerFile = printerDefault;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--") {
      ++i;
      break;
    }
    // Must come before the "--" prefix test, which would take "-b" for the program name.
    if (a == "--batch" || a == "-b") {
      o.batch = true;
      continue;
    }
    if (a.size() < 2 || a.substr(0, 2) != "--") break;
    if (a == "--help") {
      c.action = CommandLine::Action::Help;
      return c;
    }
    if (a == "--version") {
      c.action = CommandLine::Action::Version;
      return c;
    }
    if (a == "--8bit") {
      o.translateCodePage = false;
      continue;
    }
    if (a == "--no-history") {
      o.lineHistory = false;
      continue;
    }
    // Checked before the value is fetched, so an unknown option in last place is reported as
    // unknown, not as lacking a value. It also lets the final else below assume --mount.
    if (a != "--memory" && a != "--printer" && a != "--printer-command" && a != "--mount" &&
        a != "--drive" && a != "--list" && a != "--call-limit") {
      return Refuse("unknown option " + std::string(a));
    }
    if (i + 1 >= argc) return Refuse(std::string(a) + " needs a value");
    const std::string_view v = argv[++i];
    if (a == "--memory") {
      if (!ParseByteCount(v, o.memoryBytes))
        return Refuse("--memory needs a byte count, not " + std::string(v));
    } else if (a == "--printer") {
      if (v.empty()) return Refuse("--printer needs a file name");
      o.printerFile = std::string(v);
      // The later --printer cancels an earlier --printer-command.
      o.printerCommand.clear();
    } else if (a == "--printer-command") {
      if (v.empty()) return Refuse("--printer-command needs a command");
      o.printerCommand = std::string(v);
    } else if (a == "--list") {
      if (v.empty()) return Refuse("--list needs a file name");
      o.listFile = std::string(v);
    } else if (a == "--call-limit") {
      std::uint64_t n = 0;
      if (!ParseInstructionCount(v, n))
        return Refuse("--call-limit needs an instruction count (0: none), not " + std::string(v));
      o.callLimit = n;
    } else if (a == "--drive") {
      if (!ParseDriveLetter(v, o.currentDrive))
        return Refuse("--drive needs a letter A to Z, not " + std::string(v));
    } else {  // --mount X:PATH
      DriveMount mount;
      // The length test comes first: it guards v[1] and refuses an empty folder. "d:games" gives
      // letter D and folder "games".
      if (v.size() < 3 || v[1] != ':' || !ParseDriveLetter(v.substr(0, 1), mount.letter)) {
        return Refuse("--mount needs X:PATH, not " + std::string(v));
      }
      mount.folder = std::string(v.substr(2));
      // A repeated letter replaces the earlier mount.
      std::erase_if(o.mounts, [&](const DriveMount& m) { return m.letter == mount.letter; });
      o.mounts.push_back(mount);
    }
  }
  // Only now is currentDrive final, since --drive may follow --mount.
  if (i < argc) {
    const std::string_view name = argv[i++];
    if (name.find('/') != std::string_view::npos) {
      if (std::string why = TakeProgramPath(name, o); !why.empty()) return Refuse(why);
    } else if (!ValidProgramName(name)) {
      return Refuse("the program must be a DOS name, [d:]NAME[.EXT], or a path to one, not " +
                    std::string(name));
    } else {
      o.programName = std::string(name);
    }
  }
  if (i < argc) return Refuse("unexpected " + std::string(argv[i]) + " after the program name");
  // Tested before --batch, so --list with --batch is accepted without a program.
  if (!o.listFile.empty()) {
    if (!o.programName.empty()) return Refuse("--list takes no program to run");
    c.action = CommandLine::Action::List;
  } else if (o.batch && o.programName.empty()) {
    return Refuse("--batch needs a program to run");
  }
  // Without a program the action stays Run, and start-up goes on to the ready state.
  return c;
}

// Written by hand, so a change to the options or limits in ParseCommandLine has to be repeated
// here.
std::string UsageText() {
  return std::string("usage: ") + machine::kBuildName +
         " [options] [PROGRAM]\n"
         "  PROGRAM                [d:]NAME[.EXT]: loads NAME.BAS and runs it; or a path,\n"
         "                         FOLDER/NAME.EXT: FOLDER is the current drive, NAME.EXT\n"
         "                         (an 8.3 name, any case) the program\n"
         "  -b, --batch            run PROGRAM as a script: only its own output, no echo of\n"
         "                         input, no offer to edit; exit status 0 when it ends,\n"
         "                         1 after an untrapped error or at the end of the input,\n"
         "                         2 for a host problem (bad options, no such program)\n"
         "  --list FILE            print the saved program FILE as a listing and exit\n"
         "  --memory BYTES         behave as if DOS offered only this much memory\n"
         "  --printer FILE         append printer output to FILE (default PRINTER.TXT,\n"
         "                         or the TARN_PRINTER environment variable)\n"
         "  --printer-command CMD  pipe printer output into CMD\n"
         "  --mount X:PATH         map drive letter X to the folder PATH (repeatable)\n"
         "  --drive X              the current drive letter (default C)\n"
         "  --call-limit N         stop a CALL that runs more than N instructions\n"
         "                         (0: never; default 200000000 when input is not\n"
         "                         a terminal, else never)\n"
         "  --8bit                 send bytes 80h-FFh as they are (no code page 437)\n"
         "  --no-history           at a terminal, no recall of earlier lines and no\n"
         "                         editing inside the line at the ready prompt\n"
         "  --help, --version\n";
}

std::string VersionText() {
  return std::string(machine::kBuildName) + ": TARN BASIC 3.8 (22Jun87), " +
         std::to_string(machine::kDigits) + "-digit build\n";
}

}  // namespace tarn::startup
