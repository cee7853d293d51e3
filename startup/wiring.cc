/*
 * Gives the machine layer its calls into the layers above: one constant table of function
 * pointers, passed to each interpreter made here. The entries lead to statement, file, editor and
 * shutdown handlers, so lower code can call these without naming them. The wrappers only pass
 * their arguments on.
 */
#include "startup/wiring.h"

#include "editor/editor.h"
#include "exec/data.h"
#include "exec/error_report.h"
#include "exec/run_commands.h"
#include "exec/run_loop.h"
#include "exec/user_functions.h"
#include "files/channels.h"
#include "startup/shutdown.h"
#include "startup/statement_table.h"

namespace tarn::startup {

namespace {

// The upcall table's entries that never return are plain function
// pointers; these keep the callee's [[noreturn]] on its side.
void EditProgramUpcall(machine::Interpreter& in, platform::Position firstLine,
                       std::uint8_t startColumn) {
  editor::EditProgram(in, firstLine, startColumn);
}
void LeaveAtEndOfInputUpcall(machine::Interpreter& in) {
  LeaveAtEndOfInput(in);
}
void LeaveOnSignalUpcall(machine::Interpreter& in, int signalNumber) {
  LeaveOnSignal(in, signalNumber);
}

// Designated initialisers must stand in the member order of machine::Upcalls, so a new entry goes
// where its member is declared.
constexpr machine::Upcalls kStandardUpcalls = {
    .statementTable = &kStatementTable,
    .executeStatement = exec::ExecuteStatement,
    .noteError = exec::NoteError,
    .reportDirectError = exec::ReportDirectError,
    .breakOut = exec::BreakOut,
    .callUserFunction = exec::CallUserFunction,
    .nextDataItemKind = exec::NextDataItemKind,
    .eofFunction = files::EofFunction,
    .printFileStatement = files::PrintFileStatement,
    .readFileStatement = files::ReadFileStatement,
    .closeAllChannels = files::CloseAllChannels,
    .editProgram = EditProgramUpcall,
    .leaveAtEndOfInput = LeaveAtEndOfInputUpcall,
    .leaveOnSignal = LeaveOnSignalUpcall,
};

}  // namespace

const machine::Upcalls& StandardUpcalls() {
  return kStandardUpcalls;
}

std::unique_ptr<machine::Interpreter> MakeInterpreter(const machine::Devices& devices) {
  // The table has static storage, so it is still there whenever an interpreter made with it calls
  // upward.
  return std::make_unique<machine::Interpreter>(devices, kStandardUpcalls);
}

}  // namespace tarn::startup
