// TEMPORARY: minimal host devices, used by main.cc only while the real
// ones (platform/host_console.h, host_printer.h, host_clock.h) are not in
// the tree.  Standard input and output as they are, no terminal modes, no
// code page translation.  Remove once the platform devices exist.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace tarn::startup::fallback {

std::unique_ptr<platform::ConsoleDevice> OpenConsole();
std::unique_ptr<platform::PrinterDevice> OpenPrinter(const std::string& file);
std::unique_ptr<platform::ClockDevice> OpenClock();

}  // namespace tarn::startup::fallback
