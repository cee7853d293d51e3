// Options given on the host command line (and their environment defaults).
#pragma once

#include <cstdint>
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
  // Translate bytes 80h-FFh between code page 437 and UTF-8 on a terminal.
  bool translateCodePage = true;
  // Drive letters mapped to host folders; the current drive is the current
  // working folder unless mapped.
  char currentDrive = 'C';
  std::vector<platform::DriveMount> mounts;
  // The program named on the command line, as typed (empty = none).
  std::string programName;
};

}  // namespace tarn::machine
