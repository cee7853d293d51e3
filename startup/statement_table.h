// The StatementTable, on the floor that sees every handler: the run loop
// and the command loop reach it through Upcalls::statementTable.
#pragma once

#include "machine/upcalls.h"

namespace tarn::startup {

extern const machine::StatementTable kStatementTable;

}  // namespace tarn::startup
