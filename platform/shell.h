// Running the command processor for SHELL.
#pragma once

#include <string>

namespace tarn::platform {

// Runs `processor` with the command text (as "-c text"; an empty text starts
// it interactively) and waits for it.  False when it could not be started.
bool RunCommandProcessor(const std::string& processor, const std::string& command);

}  // namespace tarn::platform
