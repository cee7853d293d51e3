/*
 * Shows a host directory as a flat set of short names. ListShortNames reads the directory,
 * converts the names, keeps entries that EntryPath resolves to a regular file and settles clashes;
 * FindHostName searches that list, so a lookup and a listing agree on the host file. Nothing is
 * cached: both read the directory anew.
 */
#include "platform/host_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace tarn::platform {

namespace {

bool IsRegularFile(const std::string& folder, const char* name) {
  return EntryPath(folder, name).has_value();
}

// Whether `a` is the better host spelling of a short name than `b`.
bool Preferred(const HostEntry& a, const HostEntry& b) {
  const bool aExact = a.hostName == ShortNameToHost(a.name);
  const bool bExact = b.hostName == ShortNameToHost(b.name);
  // With prog.bas and Prog.bas neither is exact, so byte order decides: P (50h) sorts before p
  // (70h) and Prog.bas wins.
  if (aExact != bExact) return aExact;
  return a.hostName < b.hostName;
}

}  // namespace

std::optional<std::string> EntryPath(const std::string& folder, const std::string& hostName) {
  std::string path = folder + "/" + hostName;
  struct stat st;
  // lstat, not stat: a link must be seen as a link to reach the containment check below.
  if (lstat(path.c_str(), &st) != 0) return std::nullopt;
  if (S_ISREG(st.st_mode)) return path;
  if (!S_ISLNK(st.st_mode)) return std::nullopt;
  char* target = realpath(path.c_str(), nullptr);
  char* base = realpath(folder.c_str(), nullptr);
  std::optional<std::string> inside;
  if (target != nullptr && base != nullptr) {
    const std::string t = target;
    std::string b = base;
    // The closing slash keeps /a/dos from matching /a/dosx/f; a further slash in the rest, as in
    // /a/dos/sub/f, also rules the target out.
    if (b != "/") b += '/';
    if (t.size() > b.size() && t.compare(0, b.size(), b) == 0 &&
        t.find('/', b.size()) == std::string::npos && stat(target, &st) == 0 &&
        S_ISREG(st.st_mode)) {
      inside = t;
    }
  }
  std::free(target);
  std::free(base);
  return inside;
}

bool WriteDenied(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  // The mode bits are tested first because access() can grant the superuser a file that has no
  // write bit.
  return (st.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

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
  // The preferred spelling must sort first among equal names, since unique keeps the first of a
  // run.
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
