// libFuzzer target for CONFIG: a mutated executable and a mutated message
// file go through what the command line does with them (find the block,
// read its texts with their warnings, load the message file, pack the
// texts, show the block, write the file), and the results are checked:
//
//   - a refusal is a ConfigError; any other exception or a crash is a fault;
//   - packed texts read back as they were packed, without warnings;
//   - every field of the written block, formatted as --show prints it,
//     is accepted by --set and stores the same bytes.
//
// Case layout: two bytes (little-endian) give the length of the executable
// image, which follows; the rest is the message file, in which lines
// "set FIELD=VALUE" are --set assignments applied before the texts load.
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTARN_FUZZ=ON
//   cmake --build build-fuzz --target config_fuzz
//   build-fuzz/tests/fuzz/config_fuzz tests/fuzz/config_seeds
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tools/config/block_file.h"
#include "tools/config/config_error.h"
#include "tools/config/messages.h"
#include "tools/config/show.h"

namespace {

using namespace tarn::config;

const std::string& ScratchFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/tarn-config-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  return folder;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

void Require(bool ok) {
  if (!ok) std::abort();
}

// The property checks on a block CONFIG is about to write.
void CheckWrittenBlock(const ConfigBytes& block) {
  std::vector<std::string> warnings;
  const MessageSet texts = ReadMessages(block, &warnings);
  Require(warnings.empty());
  ConfigBytes repacked = block;
  WriteMessages(repacked, texts);
  Require(ReadMessages(repacked, nullptr) == texts);
  for (const Field& field : AllFields()) {
    ConfigBytes again = block;
    SetField(again, field, FormatField(block, field));
    Require(FormatField(again, field) == FormatField(block, field));
  }
}

void RunCase(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  std::size_t imageBytes = data[0] | static_cast<std::size_t>(data[1]) << 8;
  if (imageBytes > size - 2) imageBytes = size - 2;
  const std::string exe = ScratchFolder() + "/TARN.EXE";
  const std::string messageFile = ScratchFolder() + "/MESSAGES.TXT";
  WriteFile(exe, data + 2, imageBytes);

  std::string setLines;
  std::string messageLines;
  const std::string rest(reinterpret_cast<const char*>(data + 2 + imageBytes),
                         size - 2 - imageBytes);
  std::istringstream lines(rest);
  for (std::string line; std::getline(lines, line);) {
    (line.rfind("set ", 0) == 0 ? setLines : messageLines) += line + "\n";
  }
  WriteFile(messageFile, reinterpret_cast<const std::uint8_t*>(messageLines.data()),
            messageLines.size());

  try {
    BlockFile file = ReadBlockFile(exe);
    ConfigBytes block = BlockOf(file);
    std::istringstream sets(setLines);
    for (std::string line; std::getline(sets, line);) {
      try {
        SetFieldAssignment(block, line.substr(4));
      } catch (const ConfigError&) {
        // A refused assignment leaves the block as it was; go on.
      }
    }
    std::vector<std::string> warnings;
    MessageSet messages = ReadMessages(block, &warnings);
    LoadMessageFile(messageFile, messages);
    WriteMessages(block, messages);
    std::ostringstream shown;
    ShowBlock(shown, exe, file.blockOffset, block);
    CheckWrittenBlock(block);
    WriteBlockFile(file, block);
    const BlockFile written = ReadBlockFile(exe);
    Require(BlockOf(written) == block);
  } catch (const ConfigError&) {
    // A refusal, reported to the user: an expected outcome.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunCase(data, size);
  return 0;
}
