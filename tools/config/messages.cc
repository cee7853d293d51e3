/*
 * Converts between the packed message texts in the configuration block and a set of optional
 * strings indexed by message number. Changes go through the whole set: ReadMessages unpacks it,
 * LoadMessageFile alters it line by line, and WriteMessages lays it out afresh and rebuilds the
 * table. CheckMessageText guards both the file input and the packing, because a terminator inside
 * a text would cut it short when it is read back.
 */
#include "tools/config/messages.h"

#include <fstream>

#include "machine/error_codes.h"
#include "tools/config/block_file.h"
#include "tools/config/config_error.h"
#include "tools/config/escapes.h"

namespace tarn::config {

namespace cfg = machine::cfg;

namespace {

// Both bounds are offsets in the block, and the end is exclusive; table entries are larger by
// kBlockDataPosition.
constexpr int kAreaStart = cfg::kMessageTexts;
constexpr int kAreaEnd = cfg::kMessageTexts + cfg::kMessageTextBytes;

// Shortest text each message with a run-time field needs.
int MinimumLength(int n) {
  // A text must reach past the last place written to: one character at the expected-character
  // position, three from the DOS code position on.
  switch (n) {
    case machine::err::kExpectedCharacter:
      return machine::msg::kExpectedCharPosition + 1;
    case machine::msg::kDosFailurePrefix:
      return machine::msg::kDosCodePosition + 3;
    case machine::msg::kFreeMemory:
      return 5;
    default:
      return 0;
  }
}

std::uint8_t Terminator(int n) {
  return n == kNoMemoryMessage ? '$' : '"';
}

}  // namespace

void CheckMessageText(int n, std::string_view text) {
  if (n < 1 || n >= kMessageNumbers)
    Fail("message numbers run from 1 to 126, not " + std::to_string(n));
  for (char c : text) {
    if (c == '"') Fail("message " + std::to_string(n) + " cannot hold a double quote");
    if (c == '\r') Fail("message " + std::to_string(n) + " cannot hold a carriage return");
    if (c == '$' && n == kNoMemoryMessage)
      Fail("message 56 cannot hold a dollar sign (it ends the text)");
  }
  int need = MinimumLength(n);
  if (static_cast<int>(text.size()) < need) {
    Fail("message " + std::to_string(n) + " needs at least " + std::to_string(need) +
         " characters (the interpreter writes into it)");
  }
}

// Numbers without a default text stay empty and get table entry 0 when written.
MessageSet DefaultMessageSet() {
  MessageSet set;
  for (const auto& m : DefaultMessages()) set[m.number] = std::string(m.text);
  return set;
}

MessageSet ReadMessages(const ConfigBytes& block, std::vector<std::string>* warnings) {
  MessageSet set;
  for (int n = 1; n < kMessageNumbers; ++n) {
    int entry = block[cfg::kMessageTable + 2 * n] | (block[cfg::kMessageTable + 2 * n + 1] << 8);
    if (entry == 0) continue;
    // With the data position 256 ahead of the offset, entry 805 becomes offset 549, the first byte
    // of the text area.
    int at = entry - startup::kBlockDataPosition;
    int end = at;
    while (end >= kAreaStart && end < kAreaEnd && block[end] != Terminator(n)) ++end;
    // The scan does not start when the offset lies outside the area, so nothing is read there.
    // Reaching the area's end means that no terminator was found.
    if (at < kAreaStart || end >= kAreaEnd) {
      if (warnings)
        warnings->push_back("message " + std::to_string(n) + " has no readable text; left out");
      continue;
    }
    set[n] =
        std::string(reinterpret_cast<const char*>(&block[at]), static_cast<std::size_t>(end - at));
  }
  return set;
}

int MessageBytes(const MessageSet& messages) {
  int bytes = 0;
  for (int n = 1; n < kMessageNumbers; ++n) {
    // Counts the terminators as WriteMessages places them: a text of 3 characters takes 4 bytes,
    // or 5 as message 56.
    if (messages[n])
      bytes += static_cast<int>(messages[n]->size()) + (n == kNoMemoryMessage ? 2 : 1);
  }
  return bytes;
}

void WriteMessages(ConfigBytes& block, const MessageSet& messages) {
  int bytes = MessageBytes(messages);
  // Checked before anything is cleared, so a set that is too large leaves the block unchanged and
  // the packing below stays inside the area.
  if (bytes > cfg::kMessageTextBytes) {
    Fail("the message texts need " + std::to_string(bytes) + " bytes; the text area holds " +
         std::to_string(cfg::kMessageTextBytes));
  }
  for (int i = kAreaStart; i < kAreaEnd; ++i) block[i] = 0;
  startup::PutConfigWord(block, cfg::kMessageTable, startup::kMessageTextsPosition);
  int at = kAreaStart;
  for (int n = 1; n < kMessageNumbers; ++n) {
    std::uint16_t entry = 0;
    if (messages[n]) {
      CheckMessageText(n, *messages[n]);
      entry = static_cast<std::uint16_t>(at + startup::kBlockDataPosition);
      for (char c : *messages[n]) block[at++] = static_cast<std::uint8_t>(c);
      // The dollar sign must come first, as it is the terminator ReadMessages looks for in this
      // message.
      if (n == kNoMemoryMessage) block[at++] = '$';
      block[at++] = '"';
    }
    startup::PutConfigWord(block, cfg::kMessageTable + 2 * n, entry);
  }
}

void LoadMessageFile(const std::string& path, MessageSet& messages) {
  RequireRegularFile(path, "a message file");
  std::ifstream file(path, std::ios::binary);
  if (!file) Fail("cannot read message file " + path);
  std::string line;
  int lineNumber = 0;
  while (std::getline(file, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    std::uint32_t n = 0;
    // At most three digits, followed by a space or the end of the line. "12 Text" passes with 12;
    // "12Text" and "0012 Text" are refused.
    if (digits == 0 || digits > 3 || (digits < line.size() && line[digits] != ' ') ||
        !ParseNumber(std::string_view(line).substr(0, digits), 999, n)) {
      Fail(path + ":" + std::to_string(lineNumber) + ": expected \"N text\"");
    }
    if (n < 1 || n >= static_cast<std::uint32_t>(kMessageNumbers)) {
      Fail(path + ":" + std::to_string(lineNumber) + ": message numbers run from 1 to 126");
    }
    // A bare number removes the message, while a number and one space give an empty text, which
    // still has a table entry.
    if (digits == line.size()) {
      messages[n].reset();
      continue;
    }
    std::string text = line.substr(digits + 1);
    try {
      CheckMessageText(static_cast<int>(n), text);
    } catch (const ConfigError& e) {
      // Raises the error again with the file name and line number in front.
      Fail(path + ":" + std::to_string(lineNumber) + ": " + e.message);
    }
    messages[n] = text;
  }
}

}  // namespace tarn::config
