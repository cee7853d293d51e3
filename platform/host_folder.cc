#include "platform/host_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace tarn::platform {

namespace {

bool IsRegularFile(const std::string& folder, const char* name) {
  struct stat st;
  const std::string path = folder + "/" + name;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether `a` is the better host spelling of a short name than `b`.
bool Preferred(const HostEntry& a, const HostEntry& b) {
  const bool aExact = a.hostName == ShortNameToHost(a.name);
  const bool bExact = b.hostName == ShortNameToHost(b.name);
  if (aExact != bExact) return aExact;
  return a.hostName < b.hostName;
}

}  // namespace

std::vector<HostEntry> ListShortNames(const std::string& folder) {
  std::vector<HostEntry> entries;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* e = readdir(dir)) {
    const std::optional<ShortName> name = HostToShortName(e->d_name);
    if (!name || !IsRegularFile(folder, e->d_name)) continue;
    entries.push_back(HostEntry{*name, e->d_name});
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const HostEntry& a, const HostEntry& b) {
    if (a.name != b.name) return a.name < b.name;
    return Preferred(a, b);
  });
  entries.erase(
      std::unique(entries.begin(), entries.end(),
                  [](const HostEntry& a, const HostEntry& b) { return a.name == b.name; }),
      entries.end());
  return entries;
}

std::optional<std::string> FindHostName(const std::string& folder, const ShortName& name) {
  for (HostEntry& e : ListShortNames(folder)) {
    if (e.name == name) return std::move(e.hostName);
  }
  return std::nullopt;
}

}  // namespace tarn::platform
