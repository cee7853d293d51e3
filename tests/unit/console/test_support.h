// An interpreter on fake devices with the delivered configuration block,
// for the console and terminal tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "machine/interpreter.h"
#include "platform/fake_devices.h"
#include "startup/delivered_block.h"
#include "tests/support/test_machine.h"

namespace tarn::console::test {

namespace cfg = machine::cfg;

// The shared test machine with the delivered configuration block, reached
// through `in` as a pointer and with its devices named as the console tests
// name them.
struct ConsoleRig {
  explicit ConsoleRig(std::uint8_t terminalType = 'D') {
    in->SetConfigByte(cfg::kTerminalType, terminalType);
    if (terminalType == machine::kTerminalPc) {
      in->machine.videoSegment = platform::kColourVideoSegment;
      in->memory.Write(platform::kBiosDataSegment, 0x49, 3);
    }
  }

  // Places the text of message n (a closing quote is added) after the texts
  // placed before it.
  void SetMessage(int n, std::string_view text) {
    const std::uint16_t at = nextText;
    for (const char c : text) in->image.SetByte(nextText++, static_cast<std::uint8_t>(c));
    in->image.SetByte(nextText++, '"');
    in->SetConfigWord(cfg::kMessageTable + 2 * n, at);
  }

  // A TerminalString, or a cursor-addressing part, from its bytes.
  void SetString(int field, std::string_view bytes) {
    in->SetConfigByte(field, static_cast<std::uint8_t>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      in->SetConfigByte(field + 1 + static_cast<int>(i), static_cast<std::uint8_t>(bytes[i]));
    }
  }

  // The ANSI description the CONFIG preset gives.
  void ConfigureAnsi() {
    in->SetConfigByte(cfg::kTerminalType, '@');
    SetString(cfg::kCursorPrefix, "\x1b[");
    SetString(cfg::kCursorMiddle, ";");
    SetString(cfg::kCursorSuffix, "H");
    SetString(cfg::kHighlightOn, "\x1b[7m");
    SetString(cfg::kHighlightOff, "\x1b[0m");
  }

  void SetCursor(int row, int column) {
    in->SetConfigByte(cfg::kCursorRow, static_cast<std::uint8_t>(row));
    in->SetConfigByte(cfg::kCursorColumn, static_cast<std::uint8_t>(column));
  }

  std::string Line() const {
    std::string line;
    for (platform::Position p = machine::kLineBuffer; in->image.Byte(p) != 0x0D; ++p) {
      line.push_back(static_cast<char>(in->image.Byte(p)));
    }
    return line;
  }

  tarn::testing::TestMachine rig{tarn::testing::TestMachine::Block::kDelivered};
  platform::FakeConsole& console = rig.console;
  platform::FakePrinter& printer = rig.printer;
  platform::FakeClock& clock = rig.clock;
  machine::Interpreter* const in = &rig.in;
  std::uint16_t nextText = startup::kMessageTextsPosition;
};

}  // namespace tarn::console::test
