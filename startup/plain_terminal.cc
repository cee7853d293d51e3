#include "startup/plain_terminal.h"

#include <algorithm>

#include "startup/default_messages.h"
#include "startup/delivered_block.h"

namespace tarn::startup {

namespace {

constexpr std::uint8_t kQuote = '"';
constexpr std::uint8_t kDollar = '$';
constexpr int kNoMemoryMessage = 56;

// Byte ranges of the block kept from the configured one.
struct KeptRange {
  int offset;
  int bytes;
};
constexpr KeptRange kKept[] = {
    {cfg::kStripKeyBit7, 1},
    {cfg::kPollsPerUnit, 2},
    {cfg::kPrintZoneWidth, 1},
    {cfg::kMessageTable, cfg::kMessageTexts + cfg::kMessageTextBytes - cfg::kMessageTable},
};

bool HasMessages(const ConfigBytes& b) {
  for (int n = 1; n < cfg::kMessageCount; ++n) {
    if (b[cfg::kMessageTable + 2 * n] != 0 || b[cfg::kMessageTable + 2 * n + 1] != 0) return true;
  }
  return false;
}

// The English texts packed from the start of the text area, each ended by
// a double quote (message 56 by a dollar sign first).
void PlaceDefaultMessages(ConfigBytes& b) {
  int at = cfg::kMessageTexts;
  for (const DefaultMessageText& m : kDefaultMessages) {
    PutConfigWord(b, cfg::kMessageTable + 2 * m.number,
                  static_cast<std::uint16_t>(at + kBlockDataPosition));
    for (const char c : m.text) b[at++] = static_cast<std::uint8_t>(c);
    if (m.number == kNoMemoryMessage) b[at++] = kDollar;
    b[at++] = kQuote;
  }
}

}  // namespace

void UsePlainTerminal(Interpreter& in) {
  std::uint8_t* const block = in.image.At(machine::kConfigBlockPosition);
  ConfigBytes configured;
  std::copy_n(block, kConfigBlockBytes, configured.begin());
  ConfigBytes plain = DeliveredConfigBlock(in.ProgramStart());
  for (const KeptRange& r : kKept) {
    std::copy_n(configured.begin() + r.offset, r.bytes, plain.begin() + r.offset);
  }
  if (!HasMessages(configured)) PlaceDefaultMessages(plain);
  plain[cfg::kTerminalType] = kTerminalPlain;
  std::copy(plain.begin(), plain.end(), block);
}

}  // namespace tarn::startup
