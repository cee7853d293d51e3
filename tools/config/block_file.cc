/*
 * Finds the one configuration block in an executable by searching for its signature, hands out a
 * copy of the block and puts a changed one back. ReadBlockFile loads the whole file and notes
 * where the block starts; BlockOf and WriteBlockFile index by that offset without checking it
 * again, so they need a BlockFile that ReadBlockFile has filled. WriteBlockFile builds the new
 * content from the bytes in memory, not from a fresh read, and updates them only once the file on
 * disk has been replaced. Refusals leave as a ConfigError through Fail.
 */
#include "tools/config/block_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>

#include "tools/config/config_error.h"

namespace tarn::config {

namespace {

// The signature, assembled here so that the tool's own file does not carry
// it as one piece of data.
std::vector<std::uint8_t> Signature() {
  std::vector<std::uint8_t> s(3, '#');
  s.push_back('K');
  s.push_back('M');
  return s;
}

std::string ErrnoText() {
  return std::strerror(errno);
}

// write may take fewer bytes than it was given, so the loop moves on by what was taken until
// nothing is left. A call interrupted by a signal is repeated; after another error errno still
// holds the reason for the caller.
bool WriteAll(int fd, const std::uint8_t* p, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

std::vector<std::size_t> FindSignatures(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::size_t> found;
  const std::vector<std::uint8_t> sig = Signature();
  const std::boyer_moore_horspool_searcher searcher(sig.begin(), sig.end());
  auto at = bytes.begin();
  while ((at = std::search(at, bytes.end(), searcher)) != bytes.end()) {
    found.push_back(static_cast<std::size_t>(at - bytes.begin()));
    // Without this step the next search would begin on the match just found and return it forever.
    ++at;
  }
  return found;
}

void RequireRegularFile(const std::string& path, const std::string& what) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) Fail("cannot read " + path + ": " + ErrnoText());
  if (S_ISREG(st.st_mode)) return;
  const char* kind = S_ISDIR(st.st_mode)                          ? "a directory"
                     : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                     : S_ISFIFO(st.st_mode)                       ? "a pipe"
                     : S_ISSOCK(st.st_mode)                       ? "a socket"
                                                                  : "not a regular file";
  Fail(path + " is " + kind + ", not " + what);
}

BlockFile ReadBlockFile(const std::string& path) {
  RequireRegularFile(path, "an executable file");
  // Opening at the end makes tellg below return the file's size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) Fail("cannot read " + path + ": " + ErrnoText());
  BlockFile file;
  file.path = path;
  const std::streamoff size = in.tellg();
  if (size < 0) Fail("cannot read " + path);
  file.bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(file.bytes.data()), size)) Fail("cannot read " + path);
  std::vector<std::size_t> found = FindSignatures(file.bytes);
  if (found.empty()) Fail(path + " holds no configuration block (its signature is missing)");
  if (found.size() > 1) {
    Fail(path + " holds the configuration signature " + std::to_string(found.size()) +
         " times; refusing to guess which block to change");
  }
  file.blockOffset = found[0];
  // BlockOf and WriteBlockFile copy a whole block from this offset, so all of it has to lie within
  // the bytes.
  if (file.blockOffset + machine::kConfigBlockBytes > file.bytes.size()) {
    Fail(path + " ends inside its configuration block");
  }
  return file;
}

ConfigBytes BlockOf(const BlockFile& file) {
  ConfigBytes block;
  std::copy_n(file.bytes.begin() + static_cast<std::ptrdiff_t>(file.blockOffset), block.size(),
              block.begin());
  return block;
}

void WriteBlockFile(BlockFile& file, const ConfigBytes& block) {
  std::vector<std::uint8_t> bytes = file.bytes;
  std::copy(block.begin(), block.end(),
            bytes.begin() + static_cast<std::ptrdiff_t>(file.blockOffset));
  // A text that spells the signature would make a second block.
  if (FindSignatures(bytes).size() != 1)
    Fail("the new block would hold the signature twice; not written");

  // Write through symbolic links to the file itself.
  char resolved[PATH_MAX];
  if (!::realpath(file.path.c_str(), resolved))
    Fail("cannot find " + file.path + ": " + ErrnoText());
  std::string target = resolved;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) Fail("cannot examine " + file.path + ": " + ErrnoText());
  // Only a regular file is replaced: a rename over anything else would put
  // a file where a device or a folder was.
  if (!S_ISREG(st.st_mode)) Fail(file.path + " is no longer a regular file; not written");
  // A rename needs write permission on the folder only and would replace a read-only file. The
  // owner's bit is tested as well because access grants root writing whatever the mode says.
  if ((st.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0) {
    Fail(file.path + " is not writable; left unchanged");
  }

  // The temporary file stands beside the resolved target because rename cannot cross file systems.
  std::string temp = target + ".XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) Fail("cannot create a temporary file beside " + file.path + ": " + ErrnoText());
  // mkstemp creates the file with mode 0600, hence the fchmod. The data is synced before the
  // rename, so that a crash does not leave the old name on unwritten content.
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fchmod(fd, st.st_mode & 07777) == 0 &&
            ::fsync(fd) == 0;
  // The text is taken before close and unlink can change errno.
  std::string why = ok ? "" : ErrnoText();
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  if (ok && ::rename(name.data(), target.c_str()) != 0) {
    ok = false;
    why = ErrnoText();
  }
  if (!ok) {
    ::unlink(name.data());
    Fail("cannot write " + file.path + ": " + why + "; left unchanged");
  }
  file.bytes = std::move(bytes);
}

}  // namespace tarn::config
