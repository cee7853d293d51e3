// CHAIN: replaces the running program by another, keeping the common
// variables (those below ComBoundary) and the open channels.
//
// The common area (the 26 chain heads and the records below ComBoundary)
// is copied to the top of memory while the new program is loaded over the
// old one and its variables, then copied back just after the new program.
// Records refer to each other by offsets from the chain heads, so the copy
// holds at any address.
#include "console/output.h"
#include "exec/user_functions.h"
#include "expr/variables.h"
#include "files/program_files.h"
#include "files/program_io.h"
#include "machine/control_stack.h"
#include "machine/control_transfer.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/store.h"

namespace tarn::files {

using platform::Position;

namespace {

using machine::RaiseError;
namespace err = machine::err;

// Unlinks the function records of the old program from every chain: they
// point into its text.  Links only ever point up the area; a chain that
// does not is cut there.
void UnlinkFunctions(Interpreter& in) {
  const Position heads = in.expr.variableStart;
  const std::uint32_t used = static_cast<std::uint32_t>(in.expr.comBoundary - heads);
  for (int letter = 0; letter < 26; ++letter) {
    Position link = static_cast<Position>(heads + 2 * letter);
    std::uint32_t lastOffset = 0;
    for (;;) {
      const std::uint32_t offset = in.image.Word(link);
      if (offset == 0) break;
      if (offset <= lastOffset || offset >= used) {
        in.image.SetWord(link, 0);
        break;
      }
      const Position record = static_cast<Position>(heads + offset);
      const std::uint8_t nameLength = in.image.Byte(record);
      const std::uint8_t kind = in.image.Byte(static_cast<Position>(record + nameLength));
      const Position next = static_cast<Position>(record + nameLength + 1);
      lastOffset = offset;
      if (kind == expr::kind::kNumericFunction || kind == expr::kind::kStringFunction) {
        in.image.SetWord(link, in.image.Word(next));  // the same link is looked at again
        continue;
      }
      link = next;
    }
  }
}

// Puts memoryTop back, with an empty stack, if the load does not complete.
class MemoryTopGuard {
 public:
  MemoryTopGuard(Interpreter& in, Position top) : in_(in), top_(top) {}
  ~MemoryTopGuard() {
    if (!armed_) return;
    in_.machine.memoryTop = top_;
    machine::ResetControlStack(in_);
  }
  MemoryTopGuard(const MemoryTopGuard&) = delete;
  MemoryTopGuard& operator=(const MemoryTopGuard&) = delete;
  void Done() { armed_ = false; }

 private:
  Interpreter& in_;
  Position top_;
  bool armed_ = true;
};

// RUN's start without clearing the variables.
[[noreturn]] void StartChainedProgram(Interpreter& in) {
  if (program::IsEndMarker(in, in.ProgramStart())) RaiseError(err::kEmptyProgram);
  in.expr.currentFormat = machine::PrintFormat{};
  in.expr.defaultFormat = machine::PrintFormat{};
  in.exec.errorTrap = 0;
  in.exec.dataPosition = static_cast<Position>(in.ProgramStart() - 1);
  in.con.breakSeen = 0;
  in.exec.directMode = false;
  in.exec.contAllowed = false;
  in.exec.matActive = false;
  in.exec.functionReturned = false;
  in.con.inputTimeLimit = 0;
  in.con.inputMaxLength = 0;
  in.con.inputRaw = false;
  exec::RegisterFunctions(in);
  in.expr.comBoundary = in.expr.variableEnd;
  in.exec.textPointer = program::RecordText(in.ProgramStart());
  in.exec.statementTerminator = machine::kCarriageReturn;
  in.exec.jumped = false;
  machine::TransferTo(machine::Resume::Run);
}

}  // namespace

// CHAIN name
void ChainStatement(Interpreter& in) {
  console::NewLine(in);
  // The file is opened first, so that a missing one leaves everything as it was.
  OpenProgramFile(in);
  WorkingFileGuard file(in);

  const Position heads = in.expr.variableStart;
  const std::uint32_t commonBytes = static_cast<std::uint32_t>(in.expr.comBoundary - heads);
  const Position top = in.machine.memoryTop;
  // The copy must not overlap the area it is copied from.
  if (static_cast<std::uint32_t>(in.expr.comBoundary) + commonBytes >= top) {
    RaiseError(err::kOutOfMemory);
  }
  UnlinkFunctions(in);
  expr::CutChainsAtComBoundary(in);
  const Position newTop = static_cast<Position>(top - commonBytes);
  const Position copy = static_cast<Position>(newTop + 1);
  in.machine.memoryTop = newTop;
  MemoryTopGuard restore(in, top);
  machine::ResetControlStack(in);
  in.image.Move(copy, heads, commonBytes);
  // The old program's trap line is about to go.
  in.exec.errorTrap = 0;

  ReadProgramFile(in, LoadMode::Chain, file);

  const Position start = static_cast<Position>(in.ProgramEnd() + 1);
  in.image.Move(start, copy, commonBytes);
  in.expr.variableStart = start;
  in.expr.variableEnd = static_cast<Position>(start + commonBytes);
  in.expr.comBoundary = in.expr.variableEnd;
  in.exec.variableCreated = false;
  in.caches.Invalidate();  // the common variables have moved
  restore.Done();
  in.machine.memoryTop = top;
  machine::ResetControlStack(in);
  StartChainedProgram(in);
}

}  // namespace tarn::files
