#include "startup/command_line.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "machine/width.h"
#include "startup/program_prefix.h"

namespace tarn::startup {

using machine::HostOptions;
using platform::DriveMount;

namespace {

bool ParseDriveLetter(std::string_view text, char& letter) {
  if (text.size() != 1 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return true;
}

bool ParseByteCount(std::string_view text, std::uint32_t& n) {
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

// The program name must be a whole DOS name: the parser has to read all
// of it, and it must name one file.
bool ValidProgramName(std::string_view name) {
  FcbName fcb = ParseFcbName(name);
  return fcb.consumed == static_cast<int>(name.size()) && fcb.name[0] != ' ' && !fcb.wildcard &&
         name.find_first_of(" \t;,=+") == std::string_view::npos;
}

CommandLine Refuse(std::string message) {
  CommandLine c;
  c.action = CommandLine::Action::Refuse;
  c.message = std::move(message);
  return c;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, const char* printerDefault) {
  CommandLine c;
  HostOptions& o = c.options;
  if (printerDefault && *printerDefault) o.printerFile = printerDefault;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--") {
      ++i;
      break;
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
    if (a != "--memory" && a != "--printer" && a != "--printer-command" && a != "--mount" &&
        a != "--drive") {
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
      o.printerCommand.clear();
    } else if (a == "--printer-command") {
      if (v.empty()) return Refuse("--printer-command needs a command");
      o.printerCommand = std::string(v);
    } else if (a == "--drive") {
      if (!ParseDriveLetter(v, o.currentDrive))
        return Refuse("--drive needs a letter A to Z, not " + std::string(v));
    } else {  // --mount X:PATH
      DriveMount mount;
      if (v.size() < 3 || v[1] != ':' || !ParseDriveLetter(v.substr(0, 1), mount.letter)) {
        return Refuse("--mount needs X:PATH, not " + std::string(v));
      }
      mount.folder = std::string(v.substr(2));
      std::erase_if(o.mounts, [&](const DriveMount& m) { return m.letter == mount.letter; });
      o.mounts.push_back(mount);
    }
  }
  if (i < argc) {
    const std::string_view name = argv[i++];
    if (!ValidProgramName(name)) {
      return Refuse("the program must be named as DOS names files, [d:]NAME[.EXT], not " +
                    std::string(name) + " (use --mount to reach other folders)");
    }
    o.programName = std::string(name);
  }
  if (i < argc) return Refuse("unexpected " + std::string(argv[i]) + " after the program name");
  return c;
}

std::string UsageText() {
  return std::string("usage: ") + machine::kBuildName +
         " [options] [PROGRAM]\n"
         "  PROGRAM                [d:]NAME[.EXT]: loads NAME.BAS and runs it\n"
         "  --memory BYTES         behave as if DOS offered only this much memory\n"
         "  --printer FILE         append printer output to FILE (default PRINTER.TXT,\n"
         "                         or the TARN_PRINTER environment variable)\n"
         "  --printer-command CMD  pipe printer output into CMD\n"
         "  --mount X:PATH         map drive letter X to the folder PATH (repeatable)\n"
         "  --drive X              the current drive letter (default C)\n"
         "  --8bit                 send bytes 80h-FFh as they are (no code page 437)\n"
         "  --help, --version\n";
}

std::string VersionText() {
  return std::string(machine::kBuildName) + ": TARN BASIC 3.8 (22Jun87), " +
         std::to_string(machine::kDigits) + "-digit build\n";
}

}  // namespace tarn::startup
