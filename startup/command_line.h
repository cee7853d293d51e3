// The host command line:
//
//   TARN12 [--memory BYTES] [--printer FILE] [--printer-command CMD]
//          [--mount X:PATH]... [--drive X] [--8bit] [--help] [--version]
//          [PROGRAM]
//
// Options come before the program name, each as `--name value`.  PROGRAM
// is a DOS name, [d:]NAME[.EXT]; it is loaded as NAME.BAS from its drive
// and run at once.
#pragma once

#include <string>

#include "machine/host_options.h"

namespace tarn::startup {

using machine::HostOptions;

struct CommandLine {
  enum class Action { Run, Help, Version, Refuse };
  Action action = Action::Run;
  std::string message;  // why it was refused
  HostOptions options;
};

// `printerDefault` is the TARN_PRINTER environment value (may be null).
CommandLine ParseCommandLine(int argc, const char* const* argv, const char* printerDefault);
std::string UsageText();
std::string VersionText();

}  // namespace tarn::startup
