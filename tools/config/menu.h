// The interactive menu that `CONFIG EXECUTABLE` opens at a terminal.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "tools/config/fields.h"

namespace tarn::config {

// Edits `block` by the answers read from `in`; true when the user chose
// to write the changes.
bool RunMenu(std::istream& in, std::ostream& out, const std::string& path, std::size_t fileOffset,
             ConfigBytes& block);

}  // namespace tarn::config
