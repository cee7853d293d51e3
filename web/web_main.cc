// TARN12 and TARN8 in a browser tab.  The page starts the module with one
// argument, the terminal preset ("ansi" or "pc"); the configuration block
// is configured here as CONFIG configures a copy of the executable with that
// preset.  Drive C is the folder /C, which the page keeps in the browser's
// own storage.
#include <emscripten.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "machine/interpreter.h"
#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/host_clock.h"
#include "startup/config_image.h"
#include "startup/driver.h"
#include "startup/shutdown.h"
#include "startup/wiring.h"
#include "tools/config/config_error.h"
#include "tools/config/presets.h"
#include "web/page_bridge.h"
#include "web/web_console.h"
#include "web/web_printer.h"
#include "web/web_stack_guard.h"

namespace {

using namespace tarn;

constexpr const char* kDriveFolder = "/C";

// The carried block with the named preset applied; an unknown name gives
// the ANSI terminal, which is what the page's widget is.
std::vector<std::uint8_t> ConfiguredBlock(std::string_view preset) {
  startup::ConfigBytes block{};
  startup::CopyCarriedConfigBlock(block.data());
  try {
    config::ApplyPreset(block, preset);
  } catch (const config::ConfigError&) {
    config::ApplyPreset(block, "ansi");
  }
  return {block.begin(), block.end()};
}

}  // namespace

extern "C" {

// The drive C name under which an uploaded file is stored: "NAME.EXT" as
// the interpreter would create it, or "" when `hostName` is no DOS 8.3 name
// (such a file would never be seen).  The text is valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tarn_drive_name(const char* hostName) {
  static std::string name;
  const auto shortName = platform::HostToShortName(hostName);
  name = shortName ? platform::ShortNameToHost(*shortName) : std::string();
  return name.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
  machine::HostOptions options;
  options.configBlock = ConfiguredBlock(argc > 1 ? argv[1] : "ansi");
  options.currentDrive = 'C';
  options.mounts = {{'C', kDriveFolder}};
  if (chdir(kDriveFolder) != 0) std::perror(kDriveFolder);

  std::unique_ptr<platform::ConsoleDevice> console = web::OpenPageConsole();
  std::unique_ptr<platform::PrinterDevice> printer = web::OpenPagePrinter();
  std::unique_ptr<platform::ClockDevice> clock = platform::OpenHostClock();
  std::unique_ptr<platform::DiskSystem> disk =
      platform::OpenHostDisk(options.currentDrive, options.mounts);

  auto in = startup::MakeInterpreter({console.get(), printer.get(), clock.get(), disk.get()});
  in->options = options;
  web::GuardUserFunctionCalls(*in);
  int exitStatus = 0;
  try {
    startup::RunInterpreter(*in);
  } catch (const startup::LeaveProcess& leave) {
    exitStatus = leave.exitStatus;
  }
  in.reset();
  console->Flush();
  printer->Flush();
  tarn_session_ended(exitStatus);
  return exitStatus;
}
