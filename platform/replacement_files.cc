/*
 * Encodes the writing process in a temporary file's name and later reads it back to tell leftovers
 * from files still in use. RemoveLeftoverReplacements passes each directory entry through
 * ReplacementWriter and unlinks regular files whose process is gone. ReplacementPath and
 * ReplacementWriter must agree on the form, or leftovers are no longer recognised.
 */
#include "platform/replacement_files.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tarn::platform {

namespace {

constexpr std::string_view kPrefix = ".tarn-";
constexpr std::string_view kSuffix = ".tmp";

// `text` read as a decimal number; -1 when it is empty, holds anything but
// digits or grows past `limit`.
long long Digits(std::string_view text, long long limit) {
  if (text.empty()) return -1;
  long long n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
    // Tested after each digit, so n never exceeds ten times the limit plus 9, far below overflow
    // for the limits used here.
    if (n > limit) return -1;
  }
  return n;
}

}  // namespace

std::string ReplacementPath(const std::string& folder, pid_t pid, std::uint32_t count) {
  return folder + "/" + std::string(kPrefix) + std::to_string(pid) + "-" + std::to_string(count) +
         std::string(kSuffix);
}

pid_t ReplacementWriter(const std::string& name) {
  std::string_view n = name;
  if (n.size() <= kPrefix.size() + kSuffix.size() || n.substr(0, kPrefix.size()) != kPrefix ||
      n.substr(n.size() - kSuffix.size()) != kSuffix) {
    return 0;
  }
  // For .tarn-812-3.tmp this leaves 812-3, and the answer is 812.
  n = n.substr(kPrefix.size(), n.size() - kPrefix.size() - kSuffix.size());
  const std::size_t dash = n.find('-');
  if (dash == std::string_view::npos) return 0;
  const long long pid = Digits(n.substr(0, dash), 0x7FFFFFFF);
  if (pid <= 0 || Digits(n.substr(dash + 1), 0xFFFFFFFFll) < 0) return 0;
  return static_cast<pid_t>(pid);
}

void RemoveLeftoverReplacements(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  const pid_t self = getpid();
  while (const dirent* e = readdir(dir)) {
    const pid_t writer = ReplacementWriter(e->d_name);
    if (writer == 0 || writer == self) continue;
    // kill with signal 0 only asks whether the process is there.
    if (kill(writer, 0) == 0 || errno != ESRCH) continue;
    const std::string path = folder + "/" + e->d_name;
    struct stat st;
    // lstat does not follow a symbolic link, so a link with such a name stays.
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.c_str());
  }
  closedir(dir);
}

}  // namespace tarn::platform
