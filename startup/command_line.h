// The host command line:
//
//   TARN12 [--memory BYTES] [--printer FILE] [--printer-command CMD]
//          [--mount X:PATH]... [--drive X] [--8bit] [-b | --batch]
//          [--list FILE] [--help] [--version] [PROGRAM]
//
// Options come before the program name, each as `--name value`.  PROGRAM
// is a DOS name, [d:]NAME[.EXT], loaded as NAME.BAS from its drive and run
// at once; or a host path FOLDER/NAME.EXT, whose folder becomes the current
// drive and whose NAME.EXT (an 8.3 name) is the program.
#pragma once

#include <string>

#include "machine/host_options.h"

namespace tarn::startup {

using machine::HostOptions;

struct CommandLine {
  enum class Action { Run, List, Help, Version, Refuse };
  Action action = Action::Run;
  std::string message;  // why it was refused
  HostOptions options;
};

// `printerDefault` is the TARN_PRINTER environment value (may be null).
CommandLine ParseCommandLine(int argc, const char* const* argv, const char* printerDefault);
std::string UsageText();
std::string VersionText();

}  // namespace tarn::startup
