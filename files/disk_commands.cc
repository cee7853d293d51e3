// KILL and CAT (DIR).
#include "console/keyboard.h"
#include "console/output.h"
#include "exec/error_report.h"
#include "files/channel_io.h"
#include "files/file_name.h"
#include "files/program_files.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/command_loop.h"

namespace tarn::files {

namespace {

using machine::RaiseError;
namespace err = machine::err;

constexpr int kEntryBlanks = 7;

int NamesPerLine(const Interpreter& in) {
  const int width = in.machine.printWidth;
  // Width 64 gives three names and 40 gives two; narrower lines still get two.
  return width >= 65 ? 4 : width >= 41 ? 3 : 2;
}

// Each entry takes 8 + 1 + 3 + 7 = 19 columns, and the dot is printed whatever the extension
// holds.
void PrintEntry(Interpreter& in, const platform::DirectoryEntry& e) {
  for (int k = 0; k < 8; ++k) console::PutChar(in, e.name[k]);
  console::PutChar(in, '.');
  for (int k = 8; k < 11; ++k) console::PutChar(in, e.name[k]);
  for (int k = 0; k < kEntryBlanks; ++k) console::PutChar(in, ' ');
}

}  // namespace

// KILL name
void KillCommand(Interpreter& in) {
  // The returned name is not needed: the call also fills the working FCB, which the open-file test
  // and Delete use.
  ParseFileName(in, ' ');
  while (machine::PeekChar(in) == ' ') machine::NextChar(in);
  // A direct name also ends at a comma, so KILL PROG,T stops here before anything is deleted.
  if (machine::PeekChar(in) != kCR) RaiseError(err::kSyntax);
  // Extensions are not compared, so X.TXT cannot be killed while X.DAT is open on the same drive.
  if (FindOpenChannel(in) != 0) RaiseError(err::kFileOpenOnChannel);
  // A file that is not there is no error; one that refuses to go is.
  const std::uint8_t deleted = Disk(in).Delete(WorkingFcb(in));
  if (deleted != platform::dos::kOk && deleted != platform::dos::kFailed) {
    exec::DosFailureReport(in, deleted);
  }
  program::ReturnToReady(in);
}

// CAT [pattern] and DIR [pattern]
void CatalogCommand(Interpreter& in) {
  const int perLine = NamesPerLine(in);
  platform::DiskSystem& disk = Disk(in);
  // Omitted parts are filled with "?", so CAT alone searches for every name and extension.
  const FileName pattern = ParseFileName(in, '?');
  // Drive 2 becomes 'B'; 0 means no drive was written, and the current one is shown.
  const char drive =
      pattern.drive != 0 ? static_cast<char>('A' + pattern.drive - 1) : disk.CurrentDrive();
  platform::DirectoryEntry e;
  if (disk.SearchFirst(WorkingFcb(in), e) != platform::dos::kOk) return;
  console::NewLine(in);
  console::NewLine(in);
  console::PutText(in, "DIRECTORY OF FILES ON DRIVE ");
  console::PutChar(in, static_cast<std::uint8_t>(drive));
  console::PutChar(in, ':');
  console::NewLine(in);
  int count = 0;
  do {
    PrintEntry(in, e);
    // At four names a line, entries 4, 8, 12 and so on end the line, and the keyboard is polled
    // just then.
    if (++count % perLine == 0) {
      console::NewLine(in);
      console::PollKeyboard(in);
    }
  } while (disk.SearchNext(e) == platform::dos::kOk);
  console::NewLineIfNeeded(in);
  console::NewLine(in);
  program::ReturnToReady(in);
}

}  // namespace tarn::files
