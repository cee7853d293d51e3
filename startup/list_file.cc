/*
 * Brings up as much of the machine as a listing needs, loads one program, prints it and leaves
 * with a status. It enters neither the ready state nor the command loop, so the outcome of the
 * load is caught here.
 */
#include "startup/list_file.h"

#include <cstdio>
#include <string>

#include "console/output.h"
#include "console/video.h"
#include "files/program_files.h"
#include "machine/control_transfer.h"
#include "machine/raise_error.h"
#include "machine/width.h"
#include "program/commands.h"
#include "program/store.h"
#include "startup/cold_start.h"
#include "startup/config_image.h"
#include "startup/plain_terminal.h"
#include "startup/shutdown.h"

namespace tarn::startup {

namespace {

constexpr std::uint8_t kQuote = '"';

std::string MessageOf(const Interpreter& in, int code) {
  std::string text;
  const Position p = console::MessageText(in, code);
  // Position 0 means no message; the loop is then skipped and the code's number serves as the
  // text.
  for (std::uint32_t at = p; p != 0 && at < platform::kSegmentBytes; ++at) {
    const std::uint8_t c = in.image.Byte(static_cast<Position>(at));
    if (c == kQuote) break;
    text += static_cast<char>(c);
  }
  return text.empty() ? "error " + std::to_string(code) : text;
}

// GET of the program named in the prefix; true when it loaded.
bool LoadNamedProgram(Interpreter& in) {
  BuildXeqText(in);
  in.exec.textPointer = kXeqText;
  try {
    // Success is signalled by the ControlTransfer, not by a normal return, which counts as a
    // failure.
    files::LoadProgramFile(in, files::LoadMode::Get);
  } catch (const machine::ControlTransfer&) {
    return true;  // GET's return to the ready state
  } catch (const machine::BasicError& e) {
    // Pending console output goes out ahead of the message on standard error.
    console::FlushOutput(in);
    std::fprintf(stderr, "%s: %s: %s ERROR\n", machine::kBuildName, in.options.listFile.c_str(),
                 MessageOf(in, e.code).c_str());
  }
  return false;
}

}  // namespace

void ListProgramFile(Interpreter& in) {
  // The order matters: UsePlainTerminal reworks the block just loaded, and SizeMemory reads the
  // prefix.
  LoadConfigBlock(in);
  UsePlainTerminal(in);
  CopyProgramPrefix(in);
  SizeMemory(in);
  console::SetUpVideo(in);
  SetUpConsole(in);
  in.image.SetByte(static_cast<Position>(in.ProgramStart() - 1), 0x0D);
  program::Scratch(in);
  if (!LoadNamedProgram(in)) LeaveInterpreter(in, kFailedStatus);
  program::ListWholeProgram(in);
  LeaveInterpreter(in, kEndedStatus);
}

}  // namespace tarn::startup
