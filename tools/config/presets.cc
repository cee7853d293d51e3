/*
 * Rebuilds a configuration block from the delivered fields plus a short list of settings for the
 * chosen terminal. The settings are text in the form --set takes and pass through SetField, so
 * they meet the same checks as a user's values. The message texts are placed last, replacing those
 * the block held.
 */
#include "tools/config/presets.h"

#include <algorithm>
#include <array>
#include <utility>

#include "tools/config/config_error.h"
#include "tools/config/messages.h"

namespace tarn::config {

namespace {

using Setting = std::pair<std::string_view, std::string_view>;

// The order gives the menu its numbers, and each name needs its branch in SettingsOf.
constexpr std::array<Preset, 3> kPresets = {{
    {"ansi", "ANSI/VT100 terminal with cursor addressing"},
    {"dumb", "terminal without cursor addressing (pipes, files, scripts)"},
    {"pc", "PC console"},
}};

// A VT100-style terminal keeps the cursor on the last column after writing
// it and wraps only with the next character, so a full row still needs its
// line feed: autoWrap is off.
constexpr std::array<Setting, 15> kAnsi = {{
    {"terminalType", "@"},
    {"cursorPrefix", "\\e["},
    {"cursorMiddle", ";"},
    {"cursorSuffix", "H"},
    {"clearScreen", "\\e[H\\e[J"},
    {"insertLine", "\\e[L"},
    {"deleteLine", "\\e[M"},
    {"highlightOn", "\\e[7m"},
    {"highlightOff", "\\e[0m"},
    {"cursorOn", "\\e[?25h"},
    {"cursorOff", "\\e[?25l"},
    {"autoWrap", "0"},
    {"screenRows", "25"},
    {"screenColumns", "80"},
    {"signOnText", "ANSI terminal"},
}};

// Fields not listed here keep their delivered values.
constexpr std::array<Setting, 2> kDumb = {{
    {"terminalType", "D"},
    {"signOnText", "Plain terminal"},
}};

constexpr std::array<Setting, 2> kPc = {{
    {"terminalType", "C"},
    {"signOnText", "PC console"},
}};

std::span<const Setting> SettingsOf(std::string_view name) {
  if (name == "ansi") return kAnsi;
  if (name == "dumb") return kDumb;
  if (name == "pc") return kPc;
  Fail("no preset named \"" + std::string(name) + "\" (presets: ansi, dumb, pc)");
}

}  // namespace

std::span<const Preset> AllPresets() {
  return kPresets;
}

void ApplyPreset(ConfigBytes& block, std::string_view name) {
  // Looked up before the block is touched, so an unknown name leaves it unchanged and the caller
  // can apply another preset.
  std::span<const Setting> settings = SettingsOf(name);
  // Low byte first: 34h 12h gives 1234h. This and the signature must be taken from the old block
  // before it is overwritten.
  auto programStart = static_cast<std::uint16_t>(block[machine::cfg::kProgramStart] |
                                                 (block[machine::cfg::kProgramStart + 1] << 8));
  ConfigBytes fresh = startup::DeliveredFields(programStart);
  std::copy_n(block.begin(), machine::kSignatureBytes, fresh.begin());
  block = fresh;
  for (const auto& [field, value] : settings) SetField(block, *FindField(field), value);
  WriteMessages(block, DefaultMessageSet());
}

}  // namespace tarn::config
