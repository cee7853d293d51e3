// The system statements are not yet available in this build; each refuses
// with error 22, as GRAPHICS always does.
#include "exec/system_statements.h"

#include "exec/raise_error.h"

namespace tarn::exec {

namespace {
[[noreturn]] void NotAvailable() { RaiseError(err::kNotAvailable); }
}  // namespace

void OutStatement(Interpreter&) { NotAvailable(); }
void PokeStatement(Interpreter&) { NotAvailable(); }
void WaitStatement(Interpreter&) { NotAvailable(); }
void CursorStatement(Interpreter&) { NotAvailable(); }
void SearchStatement(Interpreter&) { NotAvailable(); }
void PauseStatement(Interpreter&) { NotAvailable(); }
// GRAPHICS ...
void GraphicsStatement(Interpreter&) { NotAvailable(); }
void FillStatement(Interpreter&) { NotAvailable(); }
void SystemStatement(Interpreter&) { NotAvailable(); }
void SegmentStatement(Interpreter&) { NotAvailable(); }
void LoadStatement(Interpreter&) { NotAvailable(); }
void ShellStatement(Interpreter&) { NotAvailable(); }
void SetStatement(Interpreter&) { NotAvailable(); }
void EraseStatement(Interpreter&) { NotAvailable(); }

}  // namespace tarn::exec
