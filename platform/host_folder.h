// The files of a host folder as a DOS directory sees them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dos_names.h"

namespace tarn::platform {

struct HostEntry {
  ShortName name;
  std::string hostName;
};

// The regular files of `folder` that have a short name, one entry per short
// name in name order.  When several host names share a short name (prog.bas
// and PROG.BAS), the upper-case spelling is taken, else the first in byte
// order; the others are not seen.  An unreadable folder lists nothing.
std::vector<HostEntry> ListShortNames(const std::string& folder);
// The host name of the file with this short name, if there is one.
std::optional<std::string> FindHostName(const std::string& folder, const ShortName& name);

}  // namespace tarn::platform
