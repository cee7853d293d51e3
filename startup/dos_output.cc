/*
 * Sends bytes to the console device, from the data segment or a host string, and flushes once
 * after the last.
 */
#include "startup/dos_output.h"

namespace tarn::startup {

using platform::Position;

using machine::Interpreter;

void DosPrintString(Interpreter& in, Position p) {
  platform::ConsoleDevice* console = in.devices.console;
  // The 32-bit counter can reach the segment size, which ends the loop.
  for (std::uint32_t at = p; at < platform::kSegmentBytes; ++at) {
    std::uint8_t c = in.image.Byte(static_cast<Position>(at));
    if (c == '$') break;
    console->Write(c);
  }
  console->Flush();
}

void DosPrintText(Interpreter& in, std::string_view text) {
  for (char c : text) in.devices.console->Write(static_cast<std::uint8_t>(c));
  in.devices.console->Flush();
}

}  // namespace tarn::startup
