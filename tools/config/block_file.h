// An executable file and the configuration block inside it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/config/fields.h"

namespace tarn::config {

struct BlockFile {
  std::string path;                 // as named on the command line
  std::vector<std::uint8_t> bytes;  // the whole file
  std::size_t blockOffset = 0;      // where the signature starts
};

// Places in `bytes` where the signature occurs.
std::vector<std::size_t> FindSignatures(const std::vector<std::uint8_t>& bytes);

// ConfigError unless `path` is a regular file (after symbolic links): the
// message names what it is instead and that `what` was wanted.
void RequireRegularFile(const std::string& path, const std::string& what);

// Reads the file and finds its block; ConfigError for a file that is not a
// regular file (a directory, a device), and when the file cannot be
// read, holds no signature, holds it more than once or ends inside the block.
BlockFile ReadBlockFile(const std::string& path);
ConfigBytes BlockOf(const BlockFile& file);

// Writes `block` into the file.  The new content goes to a temporary file
// in the same folder, which then replaces the old one in one step, with
// the old file's permissions; a file that is not writable is refused and
// left as it was.
void WriteBlockFile(BlockFile& file, const ConfigBytes& block);

}  // namespace tarn::config
