#include "startup/shutdown.h"

#include "console/output.h"
#include "files/channels.h"
#include "machine/raise_error.h"

namespace tarn::startup {

using machine::Interpreter;

namespace {

// Each open channel gets its last block and end mark, on its own: a channel
// whose file refuses them (reported as any DOS failure) does not keep the
// others from theirs.  A channel is marked free before its file is
// written, so each round gets further.
void CloseEveryChannel(Interpreter& in) {
  for (int round = 0; round <= 16 && in.files.openChannelCount != 0; ++round) {
    try {
      files::CloseAllChannels(in);
    } catch (const machine::BasicError&) {
      // Leaving anyway; the next round takes the channels after it.
    }
  }
}

}  // namespace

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
  CloseEveryChannel(in);
  if (in.options.batch) LeaveInterpreter(in, kFailedStatus);
  console::NewLine(in);
  console::NewLine(in);
  LeaveInterpreter(in, in.exec.lastRunFailed ? kFailedStatus : kEndedStatus);
}

void LeaveBatch(Interpreter& in) {
  CloseEveryChannel(in);
  LeaveInterpreter(in, in.exec.lastRunFailed ? kFailedStatus : kEndedStatus);
}

void LeaveOnSignal(Interpreter& in, int signalNumber) {
  CloseEveryChannel(in);
  LeaveInterpreter(in, 128 + signalNumber);
}

void SaveWhatCanBeSaved(Interpreter& in) {
  try {
    CloseEveryChannel(in);
    console::FlushOutput(in);
  } catch (...) {
    // The console itself failed; the files are what matters here.
  }
  if (in.devices.printer) in.devices.printer->Flush();
  if (in.devices.console) {
    in.devices.console->Flush();
    in.devices.console->Restore();
  }
}

}  // namespace tarn::startup
