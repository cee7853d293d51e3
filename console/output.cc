// Character output.  The console and the printer are reached through the
// host devices; a PC console (terminal type "C") is the screen image in
// video memory.
#include "console/output.h"

#include "console/pc_screen.h"
#include "console/terminal.h"
#include "machine/raise_error.h"
#include "machine/text.h"

namespace tarn::console {

using platform::Position;

namespace {

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kBackslash = 0x5C;
constexpr std::uint8_t kQuote = 0x22;

}  // namespace

// A DOS console shows the underscore by sending a backspace in its place.
// The host terminal has an underscore of its own, and a backspace there
// would eat the character before it, so the host gets "_" as it is; the
// column counts it as printed either way.
void DeviceOut(Interpreter& in, std::uint8_t c) {
  if (!in.con.printerOutput) {
    if (in.TerminalType() == machine::kTerminalPc) {
      ScreenPutChar(in, c);
    } else {
      in.devices.console->Write(c);
    }
    return;
  }
  if (in.devices.printer != nullptr) in.devices.printer->Write(c);
  if (c == kLineFeed) BusyWait(in, in.ConfigWord(machine::cfg::kLineFeedDelay));
}

void PutChar(Interpreter& in, std::uint8_t c) {
  DeviceOut(in, c);
  if (c == kCarriageReturn) {
    in.con.outputColumn = 0;
  } else if (c >= 0x20) {
    ++in.con.outputColumn;
  }
}

void PutEscapedChar(Interpreter& in, std::uint8_t c) {
  if (in.con.escapePending) {
    in.con.escapePending = false;
    PutChar(in, c == kBackslash ? kBackslash : static_cast<std::uint8_t>(c + 0xC0));
    return;
  }
  if (c == kBackslash) {
    in.con.escapePending = true;
    return;
  }
  PutChar(in, c);
}

void NewLine(Interpreter& in) {
  PutChar(in, kCarriageReturn);
  PutChar(in, kLineFeed);
}

void NewLineIfNeeded(Interpreter& in) {
  if (in.con.outputColumn != 0) NewLine(in);
}

void PutText(Interpreter& in, std::string_view text) {
  for (const char c : text) PutChar(in, static_cast<std::uint8_t>(c));
}

Position MessageText(const Interpreter& in, int n) {
  if (n < 0 || n >= machine::cfg::kMessageCount) return 0;
  return in.ConfigWord(machine::cfg::kMessageTable + 2 * n);
}

// A text without its closing quote stops at the end of the data segment.
void PrintMessage(Interpreter& in, int n) {
  const Position text = MessageText(in, n);
  if (text == 0) return;
  for (std::uint32_t p = text; p < platform::kSegmentBytes; ++p) {
    const std::uint8_t c = in.image.Byte(static_cast<Position>(p));
    if (c == kQuote) break;
    PutChar(in, c);
  }
}

void FlushOutput(Interpreter& in) {
  if (in.TerminalType() == machine::kTerminalPc) RepaintPcScreen(in);
  in.devices.console->Flush();
  if (in.devices.printer != nullptr) in.devices.printer->Flush();
}

void PrintQuoted(Interpreter& in, platform::Position p) {
  for (;; ++p) {
    const std::uint8_t c = in.image.Byte(p);
    if (c == machine::kQuote) return;
    if (c == machine::kCarriageReturn) machine::RaiseError(machine::err::kSyntax);
    PutChar(in, c);
  }
}

void PrintToCR(Interpreter& in, platform::Position p) {
  for (std::uint8_t c; (c = in.image.Byte(p)) != machine::kCarriageReturn; ++p) PutChar(in, c);
}

}  // namespace tarn::console
