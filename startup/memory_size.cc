// SizeMemory and FindCommandProcessor: what DOS gives the process.
#include <unistd.h>

#include <cstring>

#include "console/output.h"
#include "startup/cold_start.h"
#include "startup/dos_output.h"
#include "startup/program_prefix.h"
#include "startup/shutdown.h"

extern char** environ;

namespace tarn::startup {

using platform::Position;

using machine::Interpreter;
using machine::kCommandProcessorBytes;
using machine::kCommandProcessorPath;

namespace {

constexpr std::uint8_t kNoMemoryMessage = 56;

// The memory rule on the prefix's top of memory: the whole segment when
// DOS offers 8192 paragraphs above the code (or 4096 above the data
// segment), else what lies above the data segment less 16 paragraphs.
// Negative when there is not even that.
std::int32_t MemoryFromPrefix(std::uint16_t topParagraph) {
  const std::int32_t above = static_cast<std::int32_t>(topParagraph) - kCodeParagraph;
  if (above >= 0x2000) return 65535;
  const std::int32_t aboveData = above - (platform::kDataSegment - kCodeParagraph);
  if (aboveData >= 0x1000) return 65535;
  return (aboveData - 16) * 16;
}

}  // namespace

void RefuseForMemory(Interpreter& in) {
  const Position text = console::MessageText(in, kNoMemoryMessage);
  if (text != 0) DosPrintString(in, text);
  // The text carries no line end of its own; the host shell's prompt
  // should not follow it on the same line.
  DosPrintText(in, "\r\n");
  LeaveInterpreter(in, kStartRefusedStatus);
}

void CheckScreenReservation(Interpreter& in) {
  const std::uint32_t limit = in.machine.memoryLimit;
  if (limit > in.machine.memorySize || limit < in.ProgramStart() + kProgramHeadroom)
    RefuseForMemory(in);
}

void SizeMemory(Interpreter& in) {
  std::int32_t size = MemoryFromPrefix(in.image.Word(kPrefixTopOfMemory));
  // --memory names an exact byte count; DOS offers whole paragraphs, so
  // the rule above gives at most 15 bytes more.
  const std::uint32_t asked = in.options.memoryBytes;
  if (asked != 0 && size != 65535 && static_cast<std::uint32_t>(size) > asked) {
    size = static_cast<std::int32_t>(asked);
  }
  if (size < static_cast<std::int32_t>(in.ProgramStart() + kMinimumMemoryAbove))
    RefuseForMemory(in);
  // On DOS the memory block would now be shrunk to the segment; the host
  // process has nothing to give back.
  in.machine.memorySize = static_cast<Position>(size);
}

void FindCommandProcessorIn(Interpreter& in, const char* const* environment) {
  std::string path(kDefaultCommandProcessor);
  for (const char* const* e = environment; e && *e; ++e) {
    if (std::strncmp(*e, "COMSPEC=", 8) != 0) continue;
    const char* value = *e + 8;
    // The value and its zero byte must fit the buffer; a longer one (or an
    // empty one) would name no usable program, so the default stands.
    const std::size_t n = std::strlen(value);
    if (n > 0 && n + 1 <= static_cast<std::size_t>(kCommandProcessorBytes)) path = value;
    break;
  }
  in.machine.commandProcessorPath = path;
  in.image.Fill(kCommandProcessorPath, kCommandProcessorBytes, 0);
  for (std::size_t i = 0; i < path.size(); ++i) {
    in.image.SetByte(static_cast<Position>(kCommandProcessorPath + i),
                     static_cast<std::uint8_t>(path[i]));
  }
}

void FindCommandProcessor(Interpreter& in) {
  FindCommandProcessorIn(in, environ);
}

}  // namespace tarn::startup
