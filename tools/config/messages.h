// The numbered message texts of the configuration block.
//
// messageTable holds 127 16-bit entries; entry n (1-126) is the data
// position (block offset + 256) of message n's text, 0 for none; entry 0
// holds the position where the text area begins (805).  A text ends with a
// double quote; message 56, which start-up prints through DOS's string
// output, ends with a dollar sign (followed here by a double quote as
// well, so that any routine printing it as a quoted text also stops).
//
// CONFIG reads the texts the block holds, changes them as a whole and
// packs them again in message order from the start of the text area.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "startup/default_messages.h"
#include "tools/config/fields.h"

namespace tarn::config {

inline constexpr int kMessageNumbers = machine::cfg::kMessageCount;  // 0-126; 0 is not a message
inline constexpr int kNoMemoryMessage = 56;

using MessageSet = std::array<std::optional<std::string>, kMessageNumbers>;

using DefaultMessage = startup::DefaultMessageText;
// The English texts placed by every preset.
std::span<const DefaultMessage> DefaultMessages();
MessageSet DefaultMessageSet();

// Whether `text` may be message n: no double quote or carriage return
// (nor a dollar sign in message 56), and long enough for the fields the
// interpreter writes into it (46, 48, 51).  ConfigError otherwise.
void CheckMessageText(int n, std::string_view text);

// The texts the block points to.  An entry that points outside the text
// area or to a text without its end is reported in `warnings` and left out.
MessageSet ReadMessages(const ConfigBytes& block, std::vector<std::string>* warnings);
// Packs the texts into the text area and sets the table; ConfigError when
// they do not fit its 4004 bytes.
void WriteMessages(ConfigBytes& block, const MessageSet& messages);
// Bytes the texts take in the area, terminators included.
int MessageBytes(const MessageSet& messages);

// Reads lines "N text" (N alone removes the text; blank lines and lines
// starting with # are skipped) and applies them to `messages`.
void LoadMessageFile(const std::string& path, MessageSet& messages);

}  // namespace tarn::config
