// StartCommandLineProgram: the end of start-up.
#include "console/output.h"
#include "files/channels.h"
#include "files/program_files.h"
#include "machine/control_transfer.h"
#include "program/command_loop.h"
#include "program/store.h"
#include "startup/cold_start.h"
#include "startup/program_prefix.h"

namespace tarn::startup {

using platform::Position;

using machine::Interpreter;
using machine::kPrefixPosition;

namespace {

constexpr Position kFcbDrive = kPrefixPosition + kPrefixFirstFcb;
constexpr Position kFcbName = kFcbDrive + 1;
constexpr int kFcbNameChars = 8;
constexpr Position kFcbExtension = kFcbName + kFcbNameChars;
constexpr int kFcbExtensionChars = 3;

// Breaks only while bit 0 is set: a command-line program runs with the
// break key enabled, and the command level sets all bits again.
constexpr std::uint8_t kBreakEnabledForProgram = 1;

}  // namespace

void BuildXeqText(Interpreter& in) {
  Position p = kXeqText;
  const std::uint8_t drive = in.image.Byte(kFcbDrive);
  if (drive != 0) {
    in.image.SetByte(p++, static_cast<std::uint8_t>(drive + 0x40));
    in.image.SetByte(p++, ':');
  }
  for (int i = 0; i < kFcbNameChars; ++i) {
    const std::uint8_t c = in.image.Byte(static_cast<Position>(kFcbName + i));
    // The name of a host path keeps its extension, so it needs no padding.
    if (in.options.programByPath && c == ' ') break;
    in.image.SetByte(p++, c);
  }
  if (in.options.programByPath && in.image.Byte(kFcbExtension) != ' ') {
    in.image.SetByte(p++, '.');
    for (int i = 0; i < kFcbExtensionChars; ++i) {
      const std::uint8_t c = in.image.Byte(static_cast<Position>(kFcbExtension + i));
      if (c == ' ') break;
      in.image.SetByte(p++, c);
    }
  }
  in.image.SetByte(p, 0x0D);
}

bool ProgramNamed(const Interpreter& in) {
  return in.image.Byte(kFcbName) != ' ';
}

void StartCommandLineProgram(Interpreter& in) {
  ResetOutput(in);
  const bool named = ProgramNamed(in);
  if (named) {
    BuildXeqText(in);
    in.machine.commandLineProgram = true;
    in.exec.directMode = true;
    in.prog.renumberStart = 0;
    in.prog.renumberStep = 0;
    in.files.openChannelCount = 0;
    in.con.breakEnabled = kBreakEnabledForProgram;
  }
  // A batch run's output is the program's alone: no new lines before it.
  const bool batch = in.options.batch;
  if (!batch) console::NewLine(in);
  files::MarkAllChannelsFree(in);
  program::Scratch(in);
  if (named) {
    in.exec.textPointer = kXeqText;
    // XEQ loads the program and transfers to the run loop.
    if (!batch) files::XeqStatement(in);
    files::LoadProgramFile(in, files::LoadMode::Xeq);
  }
  console::NewLine(in);
  files::MarkAllChannelsFree(in);
  program::EnterReady(in);
}

}  // namespace tarn::startup
