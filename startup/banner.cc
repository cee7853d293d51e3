// What start-up prints: the not-configured notice, the banner and the
// free-memory notice.
#include <string>

#include "console/output.h"
#include "machine/width.h"
#include "startup/cold_start.h"
#include "startup/dos_output.h"
#include "startup/shutdown.h"

namespace tarn::startup {

using platform::Position;

using machine::Interpreter;
namespace cfg = machine::cfg;
using machine::kTerminalUnconfigured;

namespace {

constexpr std::uint8_t kFreeMemoryMessage = 51;
constexpr int kFreeFieldChars = 5;
constexpr std::uint8_t kQuote = '"';

// Prints bytes from p up to a double quote, at most `limit` of them.
void PrintUpToQuote(Interpreter& in, Position p, int limit) {
  for (int i = 0; i < limit; ++i) {
    const std::uint8_t c = in.image.Byte(static_cast<Position>(p + i));
    if (c == kQuote) return;
    console::PutChar(in, c);
  }
}

}  // namespace

void RefuseUnconfigured(Interpreter& in) {
  if (in.TerminalType() != kTerminalUnconfigured) return;
  DosPrintText(in, "This version of TARN BASIC has not been configured.\r\n");
  DosPrintText(
      in, std::string("Please type: \"CONFIG ") + machine::kBuildName + "\" to configure.\r\n");
  LeaveInterpreter(in, kStartRefusedStatus);
}

void ShowBanner(Interpreter& in) {
  for (int i = 0; i < 24; ++i) console::NewLine(in);
  console::PutText(in, "TARN BASIC 3.8  (22Jun87) ");
  console::NewLine(in);
  console::PutText(in, "Decimal arithmetic, line-numbered programs, data files");
  console::NewLine(in);
  console::PutText(in, "Type a numbered line to store it, RUN to run, BYE to leave");
  console::NewLine(in);
  console::NewLine(in);
  // signOnText ends at its own double quote, or at the one after its 25
  // characters.
  PrintUpToQuote(in, in.ConfigPosition(cfg::kSignOnText), cfg::kSignOnBytes + 1);
  console::NewLine(in);
  console::NewLine(in);
  std::string precision = std::to_string(machine::kDigits / 10) +
                          std::to_string(machine::kDigits % 10) + " Digit precision version";
  if (precision[0] == '0') precision[0] = ' ';
  console::PutText(in, precision);
  console::NewLine(in);
  console::NewLine(in);
}

void ShowFreeMemory(Interpreter& in) {
  if (in.machine.freeNoticeShown) return;
  in.machine.freeNoticeShown = true;
  const std::int32_t free =
      static_cast<std::int32_t>(in.machine.memoryLimit) - 1 - in.ProgramStart();
  std::string field = std::to_string(free < 0 ? 0 : free);
  field.insert(0, static_cast<std::size_t>(kFreeFieldChars) - field.size(), ' ');
  const Position text = console::MessageText(in, kFreeMemoryMessage);
  if (text != 0) {
    int room = 0;
    while (room < kFreeFieldChars && in.image.Byte(static_cast<Position>(text + room)) != kQuote)
      ++room;
    if (room == kFreeFieldChars) {
      for (int i = 0; i < kFreeFieldChars; ++i) {
        in.image.SetByte(static_cast<Position>(text + i), static_cast<std::uint8_t>(field[i]));
      }
      console::PrintMessage(in, kFreeMemoryMessage);
    } else {
      // A text too short to hold the figure: the figure alone, rather than
      // writing over the quote that ends the text.
      console::PutText(in, field);
    }
  }
  console::NewLine(in);
}

}  // namespace tarn::startup
