// SAVE: the program in compact or text form.  The file is written as a
// replacement, so a SAVE that fails leaves the file it would have replaced
// as it was.
#include <algorithm>

#include "console/output.h"
#include "exec/error_report.h"
#include "files/channel_io.h"
#include "files/file_name.h"
#include "files/program_io.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/command_loop.h"
#include "program/lister.h"
#include "program/store.h"

namespace tarn::files {

using platform::Position;

namespace {

using machine::RaiseError;
namespace err = machine::err;

constexpr std::uint8_t kCompactMark = 0xFF;

// Copies the program's bytes unchanged from the image behind a three-byte header: the mark, then
// the size, low byte first.
void WriteCompact(Interpreter& in) {
  const Position start = in.ProgramStart();
  // ProgramEnd is the position of the end marker, so the + 1 counts the marker in: start 12361 and
  // end 12460 give 100, written as 64h 00h.
  const std::uint32_t size = static_cast<std::uint32_t>(in.ProgramEnd() - start) + 1;
  PutByte(in, kCompactMark);
  PutByte(in, static_cast<std::uint8_t>(size));
  PutByte(in, static_cast<std::uint8_t>(size >> 8));
  for (std::uint32_t k = 0; k < size; ++k)
    PutByte(in, in.image.Byte(static_cast<Position>(start + k)));
}

void WriteText(Interpreter& in) {
  for (Position record = in.ProgramStart(); !program::IsEndMarker(in, record);
       record = program::NextRecord(in, record)) {
    // Each record is listed into the same buffer, so its characters must go out before the next
    // one is listed.
    const int length = program::ListLine(in, record, machine::kListBuffer);
    for (int k = 0; k < length; ++k) {
      PutByte(in, in.image.Byte(static_cast<Position>(machine::kListBuffer + k)));
    }
    PutByte(in, kCR);
    PutByte(in, kLF);
  }
}

}  // namespace

// SAVE name [,T | ,C]
void SaveCommand(Interpreter& in) {
  console::NewLine(in);
  if (program::IsEndMarker(in, in.ProgramStart())) RaiseError(err::kEmptyProgram);
  FileName name = ParseFileName(in, ' ');
  // Stays false for C and for no option at all, so compact is the default form.
  bool text = false;
  if (machine::SkipIfComma(in)) {
    const std::uint8_t option = machine::NextChar(in);
    if (option == 'T' || option == 't') {
      text = true;
    } else if (option != 'C' && option != 'c') {
      RaiseError(err::kSaveOption);
    }
  }
  while (machine::PeekChar(in) == ' ') machine::NextChar(in);
  // The statement must end here. This is tested before the working name is set and the replacement
  // created, so trailing text or a bad option stops SAVE before either.
  if (machine::PeekChar(in) != kCR) RaiseError(err::kSyntax);
  ApplyDefaultExtension(name);
  SetWorkingFileName(in, name);
  PrepareWorkingChannel(in, true);
  platform::DiskSystem& disk = Disk(in);
  const std::uint8_t created = disk.CreateReplacement(WorkingFcb(in));
  if (created != platform::dos::kOk) exec::DosFailureReport(in, created);
  // Covers the writing, end mark included: an error thrown there leaves the scope with Done not
  // yet called.
  WorkingFileGuard guard(in);
  if (text) {
    WriteText(in);
  } else {
    WriteCompact(in);
  }
  WriteEndMark(in);
  guard.Done();
  const std::uint8_t closed = disk.Close(WorkingFcb(in));
  if (closed != platform::dos::kOk) exec::DosFailureReport(in, closed);
  program::ReturnToReady(in);
}

}  // namespace tarn::files
