#include "startup/statement_table.h"

#include "editor/editor.h"
#include "exec/assignment.h"
#include "exec/control_flow.h"
#include "exec/data.h"
#include "exec/error_report.h"
#include "exec/input.h"
#include "exec/mat.h"
#include "exec/print.h"
#include "exec/run_commands.h"
#include "exec/system_statements.h"
#include "exec/user_functions.h"
#include "files/channels.h"
#include "files/program_files.h"
#include "program/command_loop.h"
#include "program/commands.h"
#include "startup/shutdown.h"

namespace tarn::startup {

// ORDER TOKEN: entry k is the handler of token 9Ah + k.
const machine::StatementTable kStatementTable = {
    exec::ForStatement,         // 9Ah FOR
    exec::PrintStatement,       // 9Bh PRINT
    exec::NextStatement,        // 9Ch NEXT
    exec::IfStatement,          // 9Dh IF
    exec::ReadStatement,        // 9Eh READ
    exec::InputStatement,       // 9Fh INPUT
    exec::DataStatement,        // A0h DATA
    exec::GotoStatement,        // A1h GOTO
    exec::GosubStatement,       // A2h GOSUB
    exec::LetStatement,         // A3h LET
    exec::DimStatement,         // A4h DIM
    exec::ComStatement,         // A5h COM
    files::LoadStatement,       // A6h LOAD
    exec::StopStatement,        // A7h STOP
    exec::EndStatement,         // A8h END
    exec::RestoreStatement,     // A9h RESTORE
    exec::RemStatement,         // AAh REM
    exec::FnendStatement,       // ABh FNEND
    exec::DefStatement,         // ACh DEF
    exec::ReturnStatement,      // ADh RETURN
    exec::OutStatement,         // AEh OUT
    exec::PokeStatement,        // AFh POKE
    ByeStatement,               // B0h BYE
    exec::SetStatement,         // B1h SET
    program::ScratchStatement,  // B2h SCRATCH, SCR
    program::ClearStatement,    // B3h CLEAR
    files::XeqStatement,        // B4h XEQ
    files::FileStatement,       // B5h FILE
    files::RewindStatement,     // B6h REWIND
    exec::OnStatement,          // B7h ON
    exec::CursorStatement,      // B8h CURSOR
    exec::WaitStatement,        // B9h WAIT
    exec::SearchStatement,      // BAh SEARCH
    program::LlistStatement,    // BBh LLIST
    exec::EraseStatement,       // BCh ERASE
    exec::ErrsetStatement,      // BDh ERRSET
    exec::ErrclrStatement,      // BEh ERRCLR
    exec::FillStatement,        // BFh FILL
    exec::MatStatement,         // C0h MAT
    files::CloseStatement,      // C1h CLOSE
    exec::LprintStatement,      // C2h LPRINT
    exec::PauseStatement,       // C3h PAUSE
    exec::SystemStatement,      // C4h SYSTEM
    exec::ExitStatement,        // C5h EXIT
    exec::SegmentStatement,     // C6h SEGMENT
    exec::GraphicsStatement,    // C7h GRAPHICS
    files::PurgeStatement,      // C8h PURGE
    files::ChainStatement,      // C9h CHAIN
    exec::TraceStatement,       // CAh TRACE
    exec::ShellStatement,       // CBh SHELL
    program::ListCommand,       // CCh LIST
    exec::ContCommand,          // CDh CONT
    editor::EditCommand,        // CEh EDIT
    program::DelCommand,        // CFh DEL
    files::GetCommand,          // D0h GET
    files::AppendCommand,       // D1h APPEND
    files::KillCommand,         // D2h KILL
    files::CatalogCommand,      // D3h CAT
    files::SaveCommand,         // D4h SAVE
    exec::RunCommand,           // D5h RUN
    program::RenCommand,        // D6h REN
    program::AutoCommand,       // D7h AUTO
    files::CatalogCommand,      // D8h DIR
};

}  // namespace tarn::startup
