#include "exec/statement_table.h"

#include "editor/editor.h"
#include "exec/assignment.h"
#include "exec/control_flow.h"
#include "exec/data.h"
#include "exec/error_report.h"
#include "exec/input.h"
#include "exec/print.h"
#include "exec/run_commands.h"
#include "exec/system_statements.h"
#include "exec/user_functions.h"
#include "files/channels.h"
#include "files/program_files.h"
#include "number/mat.h"
#include "program/command_loop.h"
#include "program/commands.h"
#include "startup/shutdown.h"

namespace tarn::exec {

// ORDER TOKEN: entry k is the handler of token 9Ah + k.
const std::array<StatementHandler, kStatementTableSize> kStatementTable = {
    ForStatement,               // 9Ah FOR
    PrintStatement,             // 9Bh PRINT
    NextStatement,              // 9Ch NEXT
    IfStatement,                // 9Dh IF
    ReadStatement,              // 9Eh READ
    InputStatement,             // 9Fh INPUT
    DataStatement,              // A0h DATA
    GotoStatement,              // A1h GOTO
    GosubStatement,             // A2h GOSUB
    LetStatement,               // A3h LET
    DimStatement,               // A4h DIM
    ComStatement,               // A5h COM
    LoadStatement,              // A6h LOAD
    StopStatement,              // A7h STOP
    EndStatement,               // A8h END
    RestoreStatement,           // A9h RESTORE
    RemStatement,               // AAh REM
    FnendStatement,             // ABh FNEND
    DefStatement,               // ACh DEF
    ReturnStatement,            // ADh RETURN
    OutStatement,               // AEh OUT
    PokeStatement,              // AFh POKE
    startup::ByeStatement,      // B0h BYE
    SetStatement,               // B1h SET
    program::ScratchStatement,  // B2h SCRATCH, SCR
    program::ClearStatement,    // B3h CLEAR
    files::XeqStatement,        // B4h XEQ
    files::FileStatement,       // B5h FILE
    files::RewindStatement,     // B6h REWIND
    OnStatement,                // B7h ON
    CursorStatement,            // B8h CURSOR
    WaitStatement,              // B9h WAIT
    SearchStatement,            // BAh SEARCH
    program::LlistStatement,    // BBh LLIST
    EraseStatement,             // BCh ERASE
    ErrsetStatement,            // BDh ERRSET
    ErrclrStatement,            // BEh ERRCLR
    FillStatement,              // BFh FILL
    number::MatStatement,       // C0h MAT
    files::CloseStatement,      // C1h CLOSE
    LprintStatement,            // C2h LPRINT
    PauseStatement,             // C3h PAUSE
    SystemStatement,            // C4h SYSTEM
    ExitStatement,              // C5h EXIT
    SegmentStatement,           // C6h SEGMENT
    GraphicsStatement,          // C7h GRAPHICS
    files::PurgeStatement,      // C8h PURGE
    files::ChainStatement,      // C9h CHAIN
    TraceStatement,             // CAh TRACE
    ShellStatement,             // CBh SHELL
    program::ListCommand,       // CCh LIST
    ContCommand,                // CDh CONT
    console::EditCommand,       // CEh EDIT
    program::DelCommand,        // CFh DEL
    files::GetCommand,          // D0h GET
    files::AppendCommand,       // D1h APPEND
    files::KillCommand,         // D2h KILL
    files::CatalogCommand,      // D3h CAT
    files::SaveCommand,         // D4h SAVE
    RunCommand,                 // D5h RUN
    program::RenCommand,        // D6h REN
    program::AutoCommand,       // D7h AUTO
    files::CatalogCommand,      // D8h DIR
};

}  // namespace tarn::exec
