// The DOS printer device on the host: LPRINT and LLIST output appended to a
// file, or fed to a command's standard input.  Nothing is opened before the
// first byte is printed, so a session that never prints leaves no file.
#pragma once

#include <memory>
#include <string>

#include "platform/host.h"

namespace tarn::platform {

// With a non-empty `command`, the bytes go to that command (run by the
// shell, as the user typed it on the interpreter's command line); otherwise
// they are appended to `file`.  Bytes that cannot be delivered are dropped:
// a missing printer never stops the program, as on DOS with no printer
// attached the bytes simply do not appear.  A printer that cannot be opened
// says so once on standard error, at the first byte printed.
std::unique_ptr<PrinterDevice> OpenHostPrinter(const std::string& file, const std::string& command);

}  // namespace tarn::platform
