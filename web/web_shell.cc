// SHELL in a browser tab: there is no command processor to start, so SHELL
// fails as it does when the processor cannot be started.
#include "platform/shell.h"

namespace tarn::platform {

bool RunCommandProcessor(const std::string& /*processor*/, const std::string& /*command*/) {
  return false;
}

}  // namespace tarn::platform
