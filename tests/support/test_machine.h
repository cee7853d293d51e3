// The interpreter every unit test runs on.
//
// A TestMachine is an interpreter wired as the real one is (the upcalls of
// the higher floors filled in), on fake devices: a console fed with typed
// keys that records what is shown, a printer and a clock that record.  Its
// memory is as a started interpreter leaves it: the program area empty at
// the delivered programStart, the variable area cleared behind it and the
// ControlStack empty below kTop.  The subsystem rigs of the tests build on
// it and add the helpers their tests share.
#pragma once

#include <cstdint>
#include <string_view>

#include "expr/variables.h"
#include "machine/control_stack.h"
#include "machine/interpreter.h"
#include "platform/fake_devices.h"
#include "program/store.h"
#include "startup/delivered_block.h"
#include "startup/wiring.h"

namespace tarn::testing {

class TestMachine {
 public:
  static constexpr platform::Position kTop = 0xFF00;

  enum class Block {
    kEmpty,      // a configuration block of zeros but for programStart
    kDelivered,  // the block as it is delivered, before CONFIG
  };

  // Devices given in `own` take the place of the fakes (a null one keeps
  // its fake; there is no fake disk).
  explicit TestMachine(Block block = Block::kEmpty, machine::Devices own = {})
      : in(machine::Devices{own.console ? own.console : &console,
                            own.printer ? own.printer : &printer, own.clock ? own.clock : &clock,
                            own.disk},
           startup::StandardUpcalls()) {
    if (block == Block::kDelivered) {
      const auto bytes = startup::DeliveredConfigBlock(machine::kDeliveredProgramStart);
      for (int i = 0; i < machine::kConfigBlockBytes; ++i) in.SetConfigByte(i, bytes[i]);
    }
    in.SetConfigWord(machine::cfg::kProgramStart, machine::kDeliveredProgramStart);
    in.machine.memoryTop = kTop;
    program::ClearProgram(in);
    expr::ResetVariableArea(in);
    machine::ResetControlStack(in);
  }
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  // Puts `text` and a CR into lineBuffer, as ReadLine leaves a typed line.
  void Type(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      in.image.SetByte(static_cast<platform::Position>(machine::kLineBuffer + i),
                       static_cast<std::uint8_t>(text[i]));
    }
    in.image.SetByte(static_cast<platform::Position>(machine::kLineBuffer + text.size()), 0x0D);
  }

  // Gives message n a text (ending with its closing quote) after the texts
  // placed so far in the block's text area.
  void SetMessage(int n, std::string_view text) {
    const auto p = static_cast<platform::Position>(in.ConfigPosition(machine::cfg::kMessageTexts) +
                                                   messageBytes_);
    for (std::size_t i = 0; i < text.size(); ++i) {
      in.image.SetByte(static_cast<platform::Position>(p + i), static_cast<std::uint8_t>(text[i]));
    }
    in.SetConfigWord(machine::cfg::kMessageTable + 2 * n, p);
    messageBytes_ += static_cast<int>(text.size());
  }

  platform::FakeConsole console;
  platform::FakePrinter printer;
  platform::FakeClock clock;
  machine::Interpreter in;

 private:
  int messageBytes_ = 0;
};

}  // namespace tarn::testing
