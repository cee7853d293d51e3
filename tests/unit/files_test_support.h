// A scratch host folder for the disk tests, removed with everything in it.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dos_files.h"

namespace tarn::files::testing {

// Gives a disk test a real temporary folder on the host and a way to build the FCBs that name
// files. The constructor makes the folder and the destructor empties and removes it, so the object
// has to outlive whatever still works there. The helpers go straight to the host file system,
// which lets a test prepare or inspect files apart from the code it exercises.
class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/tarn-disk-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made != nullptr ? made : "";
  }
  ~ScratchFolder() {
    // An empty path_ means mkdtemp failed, so there is no folder to clean up.
    if (path_.empty()) return;
    chmod(path_.c_str(), 0755);
    if (DIR* dir = opendir(path_.c_str())) {
      while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") {
          const std::string p = path_ + "/" + name;
          if (unlink(p.c_str()) != 0) rmdir(p.c_str());
        }
      }
      closedir(dir);
    }
    rmdir(path_.c_str());
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the bytes are written out on
    // return; an existing file is replaced.
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    // A missing file also reads as an empty string; Exists tells the two apart.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& name) const {
    struct stat st;
    return stat(File(name).c_str(), &st) == 0;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(path_.c_str())) {
      while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(dir);
    }
    return names;
  }

 private:
  std::string path_;
};

// An FCB naming drive `drive` (0 = current) and the 11-byte short name.
inline std::array<std::uint8_t, platform::fcb::kBytes> MakeFcb(std::uint8_t drive,
                                                               const char (&name)[12]) {
  std::array<std::uint8_t, platform::fcb::kBytes> f{};
  f[platform::fcb::kDrive] = drive;
  // The array type of `name` demands exactly 11 characters and the closing NUL, which is not
  // copied.
  for (int i = 0; i < 11; ++i) f[platform::fcb::kName + i] = static_cast<std::uint8_t>(name[i]);
  return f;
}

}  // namespace tarn::files::testing
