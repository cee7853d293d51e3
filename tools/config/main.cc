// CONFIG [--preset NAME] [--set FIELD=VALUE]... [--messages FILE] [--show]
//        [--menu] EXECUTABLE
//
// Patches the configuration block inside a TARN executable.  The options
// are applied in the order given; the file is written once at the end, and
// only when something was changed.  With no option at a terminal (or with
// --menu) an interactive menu opens.
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tools/config/block_file.h"
#include "tools/config/config_error.h"
#include "tools/config/menu.h"
#include "tools/config/messages.h"
#include "tools/config/presets.h"
#include "tools/config/show.h"

namespace {

using namespace tarn::config;

constexpr const char* kUsage =
    "usage: CONFIG [--preset NAME] [--set FIELD=VALUE]... [--messages FILE] [--show] EXECUTABLE\n"
    "       CONFIG [--menu] EXECUTABLE      (interactive)\n"
    "       CONFIG --help | --version\n"
    "presets: ansi (ANSI/VT100 terminal), dumb (no cursor addressing), pc (PC console)\n"
    "--show lists every field with what it may hold: a range such as screenRows\n"
    "[3-255], screenColumns [7-255], printZoneWidth [1-255], pollsPerUnit [1-65535],\n"
    "or the bytes a string's slot holds (cursorPrefix 8, other terminal strings 6,\n"
    "signOnText 25 characters); a value outside it is refused.\n";
constexpr const char* kVersion = "CONFIG: TARN BASIC 3.8 (22Jun87) configuration tool\n";

// One option to carry out on the block. The value is the preset name, the assignment or the
// message file, and is empty for Show.
struct Step {
  enum Kind { Preset, Set, Messages, Show } kind;
  std::string value;
};

// Parses the whole command line before reading the executable, so a bad option fails with the file
// unread. The steps then work on a copy of the block taken from the file.
int Run(int argc, char** argv) {
  std::vector<Step> steps;
  std::string path;
  bool menu = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Advances the loop's own index, so the next argument is taken as the value whatever it looks
    // like: after --set, the word --show is a value and not an option.
    auto needValue = [&](const char* option) {
      if (i + 1 >= argc) Fail(std::string(option) + " needs a value");
      return std::string(argv[++i]);
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << kVersion;
      return 0;
    } else if (a == "--preset") {
      steps.push_back({Step::Preset, needValue("--preset")});
    } else if (a == "--set") {
      steps.push_back({Step::Set, needValue("--set")});
    } else if (a == "--messages") {
      steps.push_back({Step::Messages, needValue("--messages")});
    } else if (a == "--show") {
      steps.push_back({Step::Show, ""});
    } else if (a == "--menu") {
      menu = true;
    } else if (a.size() > 1 && a[0] == '-') {
      Fail("unknown option " + a + "\n" + kUsage);
    } else if (path.empty()) {
      path = a;
    } else {
      Fail("only one executable can be configured at a time\n" + std::string(kUsage));
    }
  }
  if (path.empty()) Fail(std::string("no executable named\n") + kUsage);

  BlockFile file = ReadBlockFile(path);
  ConfigBytes block = BlockOf(file);
  const ConfigBytes original = block;
  // Order matters because a preset rebuilds the block: a screenRows set before --preset is
  // replaced, one set after it holds. --show prints the block as the steps before it left it.
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::Preset:
        ApplyPreset(block, s.value);
        break;
      case Step::Set:
        SetFieldAssignment(block, s.value);
        break;
      case Step::Messages: {
        // A text reported here is absent from the set, so WriteMessages stores entry 0 for its
        // number unless the file supplies a new text.
        std::vector<std::string> warnings;
        MessageSet messages = ReadMessages(block, &warnings);
        for (const auto& w : warnings) std::cerr << "CONFIG: " << path << ": " << w << "\n";
        LoadMessageFile(s.value, messages);
        WriteMessages(block, messages);
        break;
      }
      case Step::Show:
        ShowBlock(std::cout, path, file.blockOffset, block);
        break;
    }
  }
  if (steps.empty() || menu) {
    // An explicit --menu is obeyed even when input and output are redirected; without it both must
    // be terminals.
    if (!menu && !(::isatty(0) && ::isatty(1))) {
      Fail(std::string("nothing to do (the menu needs a terminal)\n") + kUsage);
    }
    // Leaving the menu without W also drops what earlier steps changed, since nothing has reached
    // the file yet.
    if (!RunMenu(std::cin, std::cout, path, file.blockOffset, block)) return 0;
  }
  // Compares contents, not steps: a field changed and then set back, or --show alone, causes no
  // write.
  if (block != original) {
    WriteBlockFile(file, block);
    std::cout << "CONFIG: " << path << " configured\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const ConfigError& e) {
    // Sends out a listing already printed by --show before the error text appears.
    std::cout.flush();
    std::cerr << "CONFIG: " << e.message << "\n";
    return 1;
  }
}
