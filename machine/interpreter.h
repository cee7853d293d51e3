// The interpreter: the emulated machine and every piece of state the
// interpreter keeps, in one place.  Each subsystem keeps its own part of the
// state in its own struct; the bytes that have fixed positions (the
// configuration block, the program, the variables, the ControlStack, the
// channel records) live in the data segment image.
#pragma once

#include <cstdint>
#include <exception>

#include "machine/config_block.h"
#include "machine/console_state.h"
#include "machine/data_layout.h"
#include "machine/editor_state.h"
#include "machine/exec_state.h"
#include "machine/expr_state.h"
#include "machine/file_state.h"
#include "machine/host_options.h"
#include "machine/machine_state.h"
#include "machine/program_state.h"
#include "machine/run_caches.h"
#include "machine/upcalls.h"
#include "platform/host.h"
#include "platform/memory.h"
#include "platform/ports.h"

namespace tarn::platform {
class DiskSystem;
}

namespace tarn::machine {

struct Devices {
  platform::ConsoleDevice* console = nullptr;
  platform::PrinterDevice* printer = nullptr;
  platform::ClockDevice* clock = nullptr;
  platform::DiskSystem* disk = nullptr;
};

struct Interpreter {
  // The console device marks the keys it comes to hold in the run loop's
  // watch word (exec_state.h).
  explicit Interpreter(const Devices& d, const Upcalls& u = {}) : devices(d), up(u) {
    if (devices.console != nullptr) devices.console->MarkBufferedKeysIn(&exec.statementWatch);
  }
  ~Interpreter() {
    if (devices.console != nullptr) devices.console->StopMarking(&exec.statementWatch);
  }
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  platform::RealModeMemory memory;
  platform::DataImage image{memory};
  platform::PortSpace ports;
  Devices devices;
  Upcalls up;  // filled in by the top floor
  HostOptions options;

  MachineState machine;
  machine::ConsoleState con;
  machine::TerminalState term;
  machine::EditorState editor;
  machine::ProgramState prog;
  machine::ExecState exec;
  machine::ExprState expr;
  machine::FileState files;
  machine::RunCaches caches;

  // Fields of the configuration block copy at position 256.
  std::uint8_t ConfigByte(int offset) const {
    return image.Byte(static_cast<Position>(kConfigBlockPosition + offset));
  }
  std::uint16_t ConfigWord(int offset) const {
    return image.Word(static_cast<Position>(kConfigBlockPosition + offset));
  }
  void SetConfigByte(int offset, std::uint8_t v) {
    image.SetByte(static_cast<Position>(kConfigBlockPosition + offset), v);
  }
  void SetConfigWord(int offset, std::uint16_t v) {
    image.SetWord(static_cast<Position>(kConfigBlockPosition + offset), v);
  }
  Position ConfigPosition(int offset) const {
    return static_cast<Position>(kConfigBlockPosition + offset);
  }

  Position ProgramStart() const { return ConfigWord(cfg::kProgramStart); }
  Position ProgramEnd() const { return ConfigWord(cfg::kProgramEnd); }
  // A program that changes size has changed: the caches are dropped.
  void SetProgramEnd(Position p) {
    SetConfigWord(cfg::kProgramEnd, p);
    caches.Invalidate();
  }
  // Whether p lies in the text of the stored program (not in a direct line).
  bool InStoredProgram(Position p) const { return p >= ProgramStart() && p < ProgramEnd(); }
  std::uint8_t TerminalType() const { return ConfigByte(cfg::kTerminalType); }
};

// The upcalls that never return, with the [[noreturn]] their callers rely on.
[[noreturn]] inline void UpcallLeaveAtEndOfInput(Interpreter& in) {
  in.up.leaveAtEndOfInput(in);
  std::terminate();
}
[[noreturn]] inline void UpcallLeaveOnSignal(Interpreter& in, int signalNumber) {
  in.up.leaveOnSignal(in, signalNumber);
  std::terminate();
}
[[noreturn]] inline void UpcallEditProgram(Interpreter& in, platform::Position firstLine,
                                           std::uint8_t startColumn) {
  in.up.editProgram(in, firstLine, startColumn);
  std::terminate();
}

}  // namespace tarn::machine
