/*
 * Gathers a command from the typed line or from a string expression, then lends the console to the
 * host's command processor while it runs.
 */
#include "exec/shell.h"

#include <string>

#include "console/output.h"
#include "console/pc_screen.h"
#include "expr/strings.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "platform/shell.h"
#include "program/command_loop.h"

namespace tarn::exec {

using machine::AtStatementEnd;
using machine::NextChar;
using machine::PeekChar;
using machine::RaiseError;
namespace err = machine::err;
using machine::kCarriageReturn;
using machine::kQuote;

void RunShell(machine::Interpreter& in) {
  std::string command;
  const bool direct = in.exec.directMode;
  if (direct) {
    console::NewLine(in);
    while (PeekChar(in) == ' ') NextChar(in);
    // The CR stays unread, and quotes are dropped wherever they stand: "A B" C becomes A B C.
    for (std::uint8_t c; (c = PeekChar(in)) != kCarriageReturn; NextChar(in)) {
      if (c != kQuote) command.push_back(static_cast<char>(c));
    }
  } else if (!AtStatementEnd(in)) {
    const std::uint16_t length = expr::EvaluateString(in);
    if (length > 255) RaiseError(err::kStringTooLong);
    for (std::uint16_t k = 0; k < length; ++k) {
      command.push_back(static_cast<char>(in.image.Byte(expr::StackStringChar(in, length, k))));
    }
    // The characters are read in place on the string stack, so the pop must follow the copy.
    expr::PopString(in, length);
  }
  // Output still buffered must appear ahead of the command's own.
  console::FlushOutput(in);
  in.devices.console->Restore();
  const bool started = platform::RunCommandProcessor(in.machine.commandProcessorPath, command);
  in.devices.console->Reacquire();
  // The command processor drew on the host screen: the PC screen is painted anew.
  if (in.TerminalType() == machine::kTerminalPc) console::ForgetPaintedScreen(in);
  // Raised only after Reacquire, so the error is reported with the console held again.
  if (!started) RaiseError(err::kShellFailed);
  if (direct) {
    // With 25 screen rows this stores 24.
    in.SetConfigByte(machine::cfg::kCursorRow,
                     static_cast<std::uint8_t>(in.ConfigByte(machine::cfg::kScreenRows) - 1));
    console::NewLine(in);
    program::EnterReady(in);
  }
}

}  // namespace tarn::exec
