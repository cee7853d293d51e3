// CLEAR, NEW and the state they reset.
#include "expr/variables.h"
#include "machine/control_stack.h"
#include "program/store.h"

namespace tarn::program {

void ClearVariables(Interpreter& in) {
  // Emptying the stack also drops every FOR, GOSUB and function frame.
  machine::ResetControlStack(in);
  in.exec.errorTrap = 0;
  in.exec.contAllowed = false;
  in.exec.matActive = false;
  in.expr.currentFormat = machine::PrintFormat{};
  in.expr.defaultFormat = machine::PrintFormat{};
  expr::ResetVariableArea(in);
  in.prog.programChanged = false;
}

void Clear(Interpreter& in) {
  in.up.closeAllChannels(in);
  ClearVariables(in);
}

void Scratch(Interpreter& in) {
  in.up.closeAllChannels(in);
  ClearProgram(in);
  ClearVariables(in);
}

}  // namespace tarn::program
