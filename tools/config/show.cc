/*
 * Prints the block as text, first the fields and then the messages, without changing it. Remarks
 * follow a # sign, and unreadable messages appear as such remarks, not as texts.
 */
#include "tools/config/show.h"

#include <iomanip>
#include <vector>

#include "tools/config/messages.h"

namespace tarn::config {

void ShowBlock(std::ostream& out, const std::string& path, std::size_t fileOffset,
               const ConfigBytes& block) {
  out << "# configuration block of " << path << " at file offset " << fileOffset << "\n";
  if (block[machine::cfg::kTerminalType] == 0) out << "# not configured (terminalType is 0)\n";
  for (const Field& f : AllFields()) {
    std::string line = std::string(f.name) + " = " + FormatField(block, f);
    out << line;
    // Lines the remarks up: 15 characters get 25 spaces, while a line of 40 or more gets no
    // padding.
    if (line.size() < 40) out << std::string(40 - line.size(), ' ');
    out << " # " << f.meaning;
    if (const std::string room = FieldRoom(f); !room.empty()) out << " [" << room << "]";
    out << "\n";
  }
  std::vector<std::string> warnings;
  MessageSet messages = ReadMessages(block, &warnings);
  for (const auto& w : warnings) out << "# " << w << "\n";
  // The count covers the texts that could be read, terminators included.
  out << "# messages (" << MessageBytes(messages) << " of " << machine::cfg::kMessageTextBytes
      << " bytes)\n";
  for (int n = 1; n < kMessageNumbers; ++n) {
    if (messages[n]) out << n << " " << *messages[n] << "\n";
  }
}

}  // namespace tarn::config
