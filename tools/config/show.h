// --show: the block in readable form.  Fields print as `name = value`, in
// the form --set accepts; messages print as `N text` lines, the form
// --messages reads.
#pragma once

#include <ostream>
#include <string>

#include "tools/config/fields.h"

namespace tarn::config {

void ShowBlock(std::ostream& out, const std::string& path, std::size_t fileOffset,
               const ConfigBytes& block);

}  // namespace tarn::config
