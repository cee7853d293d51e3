/*
 * Finds out before the interpreter starts whether a program file can be read, returning the reason
 * as text or an empty string for success. A program name is resolved through its drive's folder to
 * a host file, which is then tested. A file to be listed is tested first, then copied to a
 * temporary folder, and the options are rewritten to name the copy. The caller owns that folder
 * and hands it to RemoveListing, after a failure too.
 */
#include "startup/host_program_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/dos_names.h"
#include "platform/host_folder.h"
#include "startup/program_prefix.h"

namespace tarn::startup {

namespace {

constexpr int kNameChars = 8;
constexpr int kExtensionChars = 3;

// A mount takes precedence; the current drive without one is the process's working directory.
std::optional<std::string> DriveFolder(const HostOptions& o, char letter) {
  for (const platform::DriveMount& m : o.mounts) {
    if (m.letter == letter) return m.folder;
  }
  if (letter == o.currentDrive) return std::string(".");
  return std::nullopt;
}

std::string Reason(const std::string& path, int error) {
  return path + ": " + std::strerror(error);
}

// Why `path` cannot be read as a file, or empty.
std::string Unreadable(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return Reason(path, errno);
  // Tested before the open, because opening a FIFO for reading would block until a writer
  // appeared.
  if (!S_ISREG(st.st_mode)) return path + ": not a regular file";
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Reason(path, errno);
  close(fd);
  return {};
}

// An entry of the folder with this short name that is not a regular file
// (a folder named PROG.BAS), which the drive does not show.
std::optional<std::string> HiddenEntry(const std::string& folder, const platform::ShortName& name) {
  std::error_code ec;
  // With the error code passed, a folder that cannot be opened gives an empty loop, and the caller
  // goes on to report the folder itself.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string host = e.path().filename().string();
    if (platform::HostToShortName(host) == name) return folder + "/" + host;
  }
  return std::nullopt;
}

}  // namespace

std::string CheckCommandLineProgram(const HostOptions& o) {
  const FcbName f = ParseFcbName(o.programName);
  // Drive 0 means that none was named; otherwise 1 is A, so 3 gives C.
  const char letter = f.drive != 0 ? static_cast<char>('A' + f.drive - 1) : o.currentDrive;
  const std::optional<std::string> folder = DriveFolder(o, letter);
  if (!folder) {
    return std::string("drive ") + letter + ": is not mapped to a folder (use --mount " + letter +
           ":PATH)";
  }
  platform::ShortName name;
  std::copy_n(f.name.begin(), kNameChars, name.begin());
  // An extension counts only when the program was given by path; in other cases BAS replaces it.
  const bool ownExtension = o.programByPath && f.extension[0] != ' ';
  static constexpr std::array<std::uint8_t, kExtensionChars> kBas = {'B', 'A', 'S'};
  const auto& extension = ownExtension ? f.extension : kBas;
  std::copy_n(extension.begin(), kExtensionChars, name.begin() + kNameChars);
  const std::optional<std::string> host = platform::FindHostName(*folder, name);
  if (!host) {
    if (const auto hidden = HiddenEntry(*folder, name)) return Unreadable(*hidden);
    struct stat st;
    if (stat(folder->c_str(), &st) != 0) return Reason(*folder, errno);
    return "no program " + platform::ShortNameToHost(name) + " in " + *folder;
  }
  return Unreadable(*folder + "/" + *host);
}

std::string PrepareListing(HostOptions& o, std::string& folder) {
  if (std::string why = Unreadable(o.listFile); !why.empty()) return why;
  std::ifstream from(o.listFile, std::ios::binary);
  if (!from) return Reason(o.listFile, errno);
  std::string pattern = (std::filesystem::temp_directory_path() / "tarn-list-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) return Reason(pattern, errno);
  folder = pattern;
  std::ofstream to(folder + "/" + kListingName, std::ios::binary);
  // Inserting an empty buffer would set the stream's fail bit, and an empty file would be reported
  // as a failed copy.
  if (from.peek() != std::ifstream::traits_type::eof()) to << from.rdbuf();
  // Closing writes out what is still buffered, so the test below also catches a write that fails
  // only then.
  to.close();
  if (!to || from.bad()) return o.listFile + ": could not be copied to " + folder;
  // This replaces every mount, leaving the copy's folder as the one mapped drive.
  o.mounts = {platform::DriveMount{o.currentDrive, folder}};
  o.programName = kListingName;
  return {};
}

void RemoveListing(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace tarn::startup
