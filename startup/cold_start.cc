// ColdStart and the set-up steps that need no more than a few lines each.
#include "startup/cold_start.h"

#include "console/terminal.h"
#include "console/video.h"
#include "number/elementary.h"
#include "startup/config_image.h"
#include "startup/plain_terminal.h"
#include "startup/program_prefix.h"

namespace tarn::startup {

using platform::Position;

using machine::Interpreter;
namespace cfg = machine::cfg;
using machine::kPrefixPosition;

void CopyProgramPrefix(Interpreter& in) {
  BuildProgramPrefix(in, in.options.programName, TopParagraphFor(in.options.memoryBytes));
  for (std::uint16_t i = 0; i < 256; ++i) {
    in.image.SetByte(static_cast<Position>(kPrefixPosition + i),
                     in.memory.Read(platform::kPrefixSegment, i));
  }
  in.SetConfigWord(cfg::kPspSegment, platform::kPrefixSegment);
  in.machine.peekSegment = platform::kDataSegment;
}

void ResetOutput(Interpreter& in) {
  in.expr.currentFormat = machine::PrintFormat{};
  in.expr.defaultFormat = machine::PrintFormat{};
  const std::uint8_t columns = in.ConfigByte(cfg::kScreenColumns);
  in.machine.printWidth = static_cast<std::uint8_t>(columns > 0 ? columns - 1 : 0);
  in.con.printerOutput = false;
}

void SetUpConsole(Interpreter& in) {
  in.machine.printZoneWidth = in.ConfigByte(cfg::kPrintZoneWidth);
  in.machine.memoryLimit = in.machine.memorySize;
  in.machine.memoryTop = in.machine.memorySize;
  // An empty keyboard queue: no function-key string is being typed.
  in.editor.keyQueue[0] = 0xFF;
  // The terminal driver also reserves the shadow screen below memoryLimit
  // on a cursor-addressed terminal.
  console::TerminalInit(in);
  CheckScreenReservation(in);
  ResetOutput(in);
}

void ColdStart(Interpreter& in) {
  LoadConfigBlock(in);
  if (in.options.batch) UsePlainTerminal(in);
  CopyProgramPrefix(in);
  SizeMemory(in);
  FindCommandProcessor(in);
  console::SetUpVideo(in);
  SetUpConsole(in);
  in.expr.randomSeed = number::InitialRandomSeed();
  // The byte before the program area is a CR that the text scanners stop at.
  in.image.SetByte(static_cast<Position>(in.ProgramStart() - 1), 0x0D);
  RefuseUnconfigured(in);
  if (!ProgramNamed(in)) {
    ShowBanner(in);
    ShowFreeMemory(in);
  }
  StartCommandLineProgram(in);
}

}  // namespace tarn::startup
