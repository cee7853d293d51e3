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

// Where the entry `hostName` of `folder` leads: the entry itself for a
// regular file; for a symbolic link, the regular file it resolves to when
// that lies inside the folder.  Nothing for a link that dangles or leads
// out of the folder, or for anything that is not a regular file: no name
// reaches outside its drive's folder, through links either.
std::optional<std::string> EntryPath(const std::string& folder, const std::string& hostName);
// Whether the host denies writing to `path` (a file or a folder): no write
// permission bit is set, or the host refuses it.  This is DOS's read-only
// attribute, the same for every user, the superuser too.
bool WriteDenied(const std::string& path);
// The regular files of `folder` that have a short name (links leading
// inside the folder included), one entry per short name in name order.  When several host names
// share a short name (prog.bas and PROG.BAS), the upper-case spelling is taken, else the first in
// byte order; the others are not seen.  An unreadable folder lists nothing.
std::vector<HostEntry> ListShortNames(const std::string& folder);
// The host name of the file with this short name, if there is one.
std::optional<std::string> FindHostName(const std::string& folder, const ShortName& name);

}  // namespace tarn::platform
