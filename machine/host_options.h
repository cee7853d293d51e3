// Options given on the host command line (and their environment defaults).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_files.h"

namespace tarn::machine {

struct HostOptions {
  // Behave as if DOS offered only this many bytes for the data segment
  // (0 = the whole segment).
  std::uint32_t memoryBytes = 0;
  // Printer destination: a file to append to, or a command to pipe into.
  std::string printerFile = "PRINTER.TXT";
  std::string printerCommand;
  // Translate bytes 80h-FFh between code page 437 and UTF-8 on the
  // console streams (terminal, pipe or file alike).
  bool translateCodePage = true;
  // A batch run: the program runs without banner, echo or offer to edit,
  // on the plain-terminal description, and its end ends the process.
  bool batch = false;
  // --list: the program file to print as a listing (empty = none).
  std::string listFile;
  // At a terminal, the ready prompt recalls earlier lines and edits inside
  // the line (console/line_editing.h); --no-history turns this off.
  bool lineHistory = true;
  // Drive letters mapped to host folders; the current drive is the current
  // working folder unless mapped.
  char currentDrive = 'C';
  std::vector<platform::DriveMount> mounts;
  // Instructions one CALL may run before it is stopped with an error (0 =
  // no limit); when not given, a limit applies only to piped input.
  std::optional<std::uint64_t> callLimit;
  // The program named on the command line as a DOS name (empty = none).
  std::string programName;
  // The program was named by a host path: its folder is the current drive
  // and its extension is the one named, not BAS.
  bool programByPath = false;
  // A configuration block that the host supplies in place of the one the
  // executable carries (a host without an executable file for CONFIG to
  // patch configures itself); empty = the carried block.
  std::vector<std::uint8_t> configBlock;
};

}  // namespace tarn::machine
