#include "startup/shutdown.h"

#include "console/output.h"
#include "files/channels.h"

namespace tarn::startup {

using machine::Interpreter;

void LeaveInterpreter(Interpreter& in, int exitStatus) {
  console::FlushOutput(in);
  if (in.devices.printer) in.devices.printer->Flush();
  if (in.devices.console) {
    in.devices.console->Flush();
    in.devices.console->Restore();
  }
  throw LeaveProcess{exitStatus};
}

// BYE
void ByeStatement(Interpreter& in) {
  files::CloseAllChannels(in);
  console::NewLine(in);
  console::NewLine(in);
  LeaveInterpreter(in, 0);
}

void LeaveAtEndOfInput(Interpreter& in) {
  files::CloseAllChannels(in);
  if (in.options.batch) LeaveInterpreter(in, kFailedStatus);
  console::NewLine(in);
  console::NewLine(in);
  LeaveInterpreter(in, in.exec.lastRunFailed ? kFailedStatus : kEndedStatus);
}

void LeaveBatch(Interpreter& in) {
  files::CloseAllChannels(in);
  LeaveInterpreter(in, in.exec.lastRunFailed ? kFailedStatus : kEndedStatus);
}

void LeaveOnSignal(Interpreter& in, int signalNumber) {
  files::CloseAllChannels(in);
  LeaveInterpreter(in, 128 + signalNumber);
}

}  // namespace tarn::startup
