// The working channel as the program-file commands use it: one file at a
// time, bytes through PutByte and GetByte, no channel occupied.
#pragma once

#include <array>

#include "files/channel_layout.h"
#include "files/program_files.h"

namespace tarn::files {

// Lets go of the host file of the working FCB unless the command finished
// with it: a load abandoned by an error does not leave the file open, a
// save abandoned by an error leaves the old file as it was.  It keeps its
// own copy of the FCB, since clearing the program on an error closes the
// channels through the working channel.
class WorkingFileGuard {
 public:
  explicit WorkingFileGuard(Interpreter& in);
  ~WorkingFileGuard();
  WorkingFileGuard(const WorkingFileGuard&) = delete;
  WorkingFileGuard& operator=(const WorkingFileGuard&) = delete;
  // Abandons the file now.
  void Release();
  // The command closes the file itself.
  void Done() { armed_ = false; }

 private:
  Interpreter& in_;
  std::array<std::uint8_t, platform::fcb::kBytes> fcb_;
  bool armed_ = true;
};

// Sets up the working channel for a program file: sequential, the buffer
// used up (reading) or empty (writing).
void PrepareWorkingChannel(Interpreter& in, bool forWriting);
// Parses the name at the TextPointer, applies BAS, opens the file on the
// working channel (error 69).
void OpenProgramFile(Interpreter& in);
// Reads the open program file in `mode` and closes it.
void ReadProgramFile(Interpreter& in, LoadMode mode, WorkingFileGuard& guard);

}  // namespace tarn::files
