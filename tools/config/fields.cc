/*
 * Reads and writes the settings of a configuration block through one table that gives each field's
 * name, offset, kind and room. SetFieldAssignment splits FIELD=VALUE, FindField looks up the row,
 * and SetField parses the value and stores it in the form its kind requires; FormatField turns the
 * stored bytes back into text. For each kind SetField finishes its checks before it first writes,
 * so a refused value leaves the block unchanged. Lengths and end marks must stay the same in
 * SetField and FormatField, because one reads what the other stores.
 */
#include "tools/config/fields.h"

#include <array>
#include <cstdio>

#include "tools/config/config_error.h"
#include "tools/config/escapes.h"

namespace tarn::config {

namespace cfg = machine::cfg;
using FK = FieldKind;

namespace {

// The first byte of a terminal string holds its length, which leaves one byte less for the text.
constexpr int kTs = cfg::kTerminalStringBytes - 1;  // room of a terminal string

// The smallest screen the full-screen editor can work on: a program line
// above the two rows of its find prompt, and a row wide enough for a line
// number, its blank and one character.
constexpr int kFewestRows = 3;
constexpr int kFewestColumns = 7;

// Field table in block order.
constexpr std::array kFields = {
    Field{"programStart", cfg::kProgramStart, FK::Word, 0, "start of the program area"},
    Field{"programEnd", cfg::kProgramEnd, FK::Word, 0, "run time: end marker of the program"},
    Field{"stripKeyBit7", cfg::kStripKeyBit7, FK::Byte, 0, "nonzero: clear bit 7 of keys"},
    Field{"pollsPerUnit", cfg::kPollsPerUnit, FK::Word, 0, "keyboard polls per time unit", 1,
          65535},
    Field{"autoWrap", cfg::kAutoWrap, FK::Byte, 0, "nonzero: terminal wraps after the last column"},
    Field{"terminalType", cfg::kTerminalType, FK::Byte, 0,
          "0 none, C PC, @ X J decimal, other raw"},
    Field{"lineFeedDelay", cfg::kLineFeedDelay, FK::Word, 0, "busy-wait count after a line feed"},
    Field{"controlDelay", cfg::kControlDelay, FK::Word, 0,
          "busy-wait count after a control string"},
    Field{"clearDelay", cfg::kClearDelay, FK::Word, 0, "busy-wait count after clearScreen"},
    Field{"deleteLineDelay", cfg::kDeleteLineDelay, FK::Word, 0,
          "busy-wait count after deleteLine"},
    Field{"wholePageStep", cfg::kWholePageStep, FK::Byte, 0,
          "editor: nonzero pages a whole screen"},
    Field{"foldLowerCase", cfg::kFoldLowerCase, FK::Byte, 0, "nonzero: show lower case in upper"},
    Field{"insertRedrawMode", cfg::kInsertRedrawMode, FK::Byte, 0, "editor redraw after insert"},
    Field{"skipLastCell", cfg::kSkipLastCell, FK::Byte, 0, "nonzero: never write the last cell"},
    Field{"screenRows", cfg::kScreenRows, FK::Byte, 0,
          "screen rows (the editor needs a line and its find prompt)", kFewestRows, 255},
    Field{"screenColumns", cfg::kScreenColumns, FK::Byte, 0,
          "screen columns (the editor needs a line number and a character)", kFewestColumns, 255},
    Field{"screenAddress", cfg::kScreenAddress, FK::Word, 0, "memory-mapped screen position"},
    Field{"cursorPrefix", cfg::kCursorPrefix, FK::TerminalString, 8, "cursor addressing: prefix"},
    Field{"cursorMiddle", cfg::kCursorMiddle, FK::TerminalString, 4, "cursor addressing: middle"},
    Field{"cursorSuffix", cfg::kCursorSuffix, FK::TerminalString, 4, "cursor addressing: suffix"},
    Field{"rowOffset", cfg::kRowOffset, FK::Byte, 0, "added to the row (raw coordinates)"},
    Field{"columnOffset", cfg::kColumnOffset, FK::Byte, 0, "added to the column (raw coordinates)"},
    Field{"columnFirst", cfg::kColumnFirst, FK::Byte, 0, "nonzero: column sent before row"},
    Field{"clearScreen", cfg::kClearScreen, FK::TerminalString, kTs, "clear the screen"},
    Field{"insertLine", cfg::kInsertLine, FK::TerminalString, kTs, "insert a line"},
    Field{"deleteLine", cfg::kDeleteLine, FK::TerminalString, kTs, "delete a line"},
    Field{"highlightOn", cfg::kHighlightOn, FK::TerminalString, kTs, "reverse video on"},
    Field{"highlightOff", cfg::kHighlightOff, FK::TerminalString, kTs, "reverse video off"},
    Field{"cursorOn", cfg::kCursorOn, FK::TerminalString, kTs, "cursor visible"},
    Field{"cursorOff", cfg::kCursorOff, FK::TerminalString, kTs, "cursor invisible"},
    Field{"editorEnter", cfg::kEditorEnter, FK::TerminalString, kTs, "sent when the editor starts"},
    Field{"editorLeave", cfg::kEditorLeave, FK::TerminalString, kTs, "sent when the editor ends"},
    Field{"cursorColumn", cfg::kCursorColumn, FK::Byte, 0, "run time: cursor column"},
    Field{"cursorRow", cfg::kCursorRow, FK::Byte, 0, "run time: cursor row"},
    Field{"editKeys", cfg::kEditKeys, FK::EditKeys, 0, "the 25 editor key codes"},
    Field{"backspaceEcho", cfg::kBackspaceEcho, FK::Byte, 0, "erases the last typed character"},
    Field{"eightBitOutput", cfg::kEightBitOutput, FK::Byte, 0, "nonzero: output keeps bit 7"},
    Field{"signOnText", cfg::kSignOnText, FK::SignOn, 0, "shown under the banner"},
    Field{"pspSegment", cfg::kPspSegment, FK::Word, 0, "run time: prefix segment"},
    Field{"printZoneWidth", cfg::kPrintZoneWidth, FK::Byte, 0, "width of a PRINT comma zone", 1,
          255},
    Field{"F1", 4608, FK::FunctionKey, 4, "function key F1"},
    Field{"F2", 4553, FK::FunctionKey, 10, "function key F2"},
    Field{"F3", 4613, FK::FunctionKey, 10, "function key F3"},
    Field{"F4", 4564, FK::FunctionKey, 10, "function key F4"},
    Field{"F5", 4624, FK::FunctionKey, 6, "function key F5"},
    Field{"F6", 4575, FK::FunctionKey, 10, "function key F6"},
    Field{"F7", 4631, FK::FunctionKey, 10, "function key F7"},
    Field{"F8", 4586, FK::FunctionKey, 10, "function key F8"},
    Field{"F9", 4642, FK::FunctionKey, 4, "function key F9"},
    Field{"F10", 4597, FK::FunctionKey, 10, "function key F10"},
};

// The function-key rows agree with the slot table of the layout.
consteval bool FunctionKeysAgree() {
  for (const auto& slot : machine::kFunctionKeySlots) {
    // Rows are counted back from the end of the table: key 1 is row size - 10 and key 10 the last
    // one. The function-key rows therefore have to stay last and in key order; a new field goes
    // before F1.
    const Field& f = kFields[kFields.size() - 10 + static_cast<std::size_t>(slot.key - 1)];
    if (f.offset != slot.offset || f.roomBytes != slot.roomBytes) return false;
  }
  return true;
}
static_assert(FunctionKeysAgree());

// The lowest and highest start of the program area the interpreter can
// work with: not below the lower of the two builds' delivered starts (the
// interpreter's tables and stack lie below), and leaving the 5999 bytes
// that start-up requires.
constexpr std::uint32_t kLowestProgramStart = 12169;
// This comes to 59536.
constexpr std::uint32_t kHighestProgramStart = 65535 - 5999;

// Strips one pair of surrounding double quotes (as --show prints strings).
std::string_view Unquote(std::string_view v) {
  // The size test keeps a single double quote from counting as both the opening and the closing
  // one.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

// A number is tried first, so 7 gives the value 7, while "7" in quotes gives the character's code,
// 55. C is not a number and gives 67. A number above 255 is refused inside ParseNumber and is not
// tried as text.
std::uint8_t ParseByteValue(std::string_view name, std::string_view value) {
  std::uint32_t n = 0;
  if (ParseNumber(value, 255, n)) return static_cast<std::uint8_t>(n);
  Bytes b = ParseEscaped(Unquote(value));
  if (b.size() != 1)
    Fail(std::string(name) + " needs a number 0-255 or one character, not \"" + std::string(value) +
         "\"");
  return b[0];
}

void SetEditKeys(ConfigBytes& block, std::string_view value) {
  Bytes keys;
  std::size_t i = 0;
  while (i < value.size()) {
    // Either a comma or a blank ends an item, so neither can be given as a bare character; its
    // code has to be used, such as 44 for the comma.
    std::size_t end = value.find_first_of(", ", i);
    if (end == std::string_view::npos) end = value.size();
    std::string_view item = value.substr(i, end - i);
    // A comma followed by a blank leaves an empty item between them, which does not count as a
    // key: "1, 2" gives two codes.
    if (!item.empty()) keys.push_back(ParseByteValue("editKeys", item));
    i = end + 1;
  }
  if (keys.size() != cfg::kEditKeyCount) {
    Fail("editKeys needs " + std::to_string(cfg::kEditKeyCount) + " key codes, got " +
         std::to_string(keys.size()));
  }
  // The block is touched only after all codes have been parsed and counted.
  for (int k = 0; k < cfg::kEditKeyCount; ++k) block[cfg::kEditKeys + k] = keys[k];
}

std::string Hex2(std::uint8_t b) {
  char s[8];
  std::snprintf(s, sizeof s, "0x%02X", b);
  return s;
}

// Refuses a number outside the field's range.
void CheckRange(const Field& field, std::uint32_t n) {
  // A highest of 0 marks a field without a range of its own; FieldRoom reads it the same way and
  // returns an empty text.
  if (field.highest == 0) return;
  if (n < static_cast<std::uint32_t>(field.lowest) ||
      n > static_cast<std::uint32_t>(field.highest)) {
    Fail(std::string(field.name) + " must be " + FieldRoom(field) + ", not " + std::to_string(n));
  }
}

}  // namespace

std::string FieldRoom(const Field& field) {
  switch (field.kind) {
    case FK::Byte:
    case FK::Word:
      if (field.highest == 0) return {};
      return std::to_string(field.lowest) + "-" + std::to_string(field.highest);
    case FK::TerminalString:
      return "at most " + std::to_string(field.roomBytes) + " bytes";
    case FK::SignOn:
      return "at most " + std::to_string(cfg::kSignOnBytes) + " characters";
    case FK::FunctionKey:
      // The room of a function key includes the closing FFh, so a room of 4 leaves 3 bytes for the
      // text.
      return "at most " + std::to_string(field.roomBytes - 1) + " bytes";
    case FK::EditKeys:
      return std::to_string(cfg::kEditKeyCount) + " key codes";
  }
  return {};
}

std::span<const Field> AllFields() {
  return kFields;
}

// The result points into the constant table and stays valid; it is null for an unknown name. Names
// must match exactly, including case.
const Field* FindField(std::string_view name) {
  for (const auto& f : kFields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

void SetField(ConfigBytes& block, const Field& field, std::string_view value) {
  const std::string name(field.name);
  switch (field.kind) {
    case FK::Byte: {
      const std::uint8_t b = ParseByteValue(name, value);
      // With screenRows=2 this refuses the value as "screenRows must be 3-255, not 2".
      CheckRange(field, b);
      block[field.offset] = b;
      return;
    }
    case FK::Word: {
      std::uint32_t n = 0;
      if (!ParseNumber(value, 65535, n))
        Fail(name + " needs a number 0-65535, not \"" + std::string(value) + "\"");
      CheckRange(field, n);
      // Setting the start also moves programEnd, so a programEnd set earlier is lost. Both limits
      // are allowed: 12169 and 59536 pass, 12168 and 59537 are refused.
      if (field.offset == cfg::kProgramStart) {
        if (n < kLowestProgramStart || n > kHighestProgramStart) {
          Fail("programStart must lie between " + std::to_string(kLowestProgramStart) + " and " +
               std::to_string(kHighestProgramStart));
        }
        // An empty program: the end marker stands at the start.
        startup::PutConfigWord(block, cfg::kProgramEnd, static_cast<std::uint16_t>(n));
      }
      startup::PutConfigWord(block, field.offset, static_cast<std::uint16_t>(n));
      return;
    }
    case FK::TerminalString: {
      Bytes b = ParseEscaped(Unquote(value));
      if (static_cast<int>(b.size()) > field.roomBytes) {
        Fail(name + " holds at most " + std::to_string(field.roomBytes) + " bytes, \"" +
             std::string(value) + "\" has " + std::to_string(b.size()));
      }
      // The length comes first, then the text, then zeros up to the full room, so that nothing of
      // a longer old string remains. For \e[H in a room of 8 the bytes are 03 1B 5B 48 and five
      // zeros.
      block[field.offset] = static_cast<std::uint8_t>(b.size());
      for (int i = 0; i < field.roomBytes; ++i) {
        block[field.offset + 1 + i] = i < static_cast<int>(b.size()) ? b[i] : 0;
      }
      return;
    }
    case FK::SignOn: {
      Bytes b = ParseEscaped(Unquote(value));
      if (static_cast<int>(b.size()) > cfg::kSignOnBytes)
        Fail("signOnText holds at most 25 characters");
      // The stored text ends at its first double quote, where FormatField stops too, so a quote
      // inside would cut it short.
      for (std::uint8_t c : b) {
        if (c == '"' || c == 0x0D)
          Fail("signOnText cannot hold a double quote or a carriage return");
      }
      for (int i = 0; i < cfg::kSignOnBytes; ++i) {
        int n = static_cast<int>(b.size());
        // AB is stored as the two letters, a double quote and zeros. A text of full length never
        // reaches i == n, so the loop writes no quote for it.
        block[cfg::kSignOnText + i] = i < n ? b[i] : (i == n ? '"' : 0);
      }
      // Written for every text, whatever its length, so that one filling the whole room is closed
      // as well.
      block[cfg::kSignOnEnd] = '"';
      return;
    }
    case FK::EditKeys:
      SetEditKeys(block, value);
      return;
    case FK::FunctionKey: {
      Bytes b = ParseEscaped(Unquote(value));
      // The added 1 is the closing FFh, which needs a place in the room.
      if (static_cast<int>(b.size()) + 1 > field.roomBytes) {
        Fail(name + " holds at most " + std::to_string(field.roomBytes - 1) + " bytes");
      }
      for (std::uint8_t c : b) {
        if (c == machine::kFunctionKeyEnd)
          Fail(name + " cannot hold the byte FFh (it ends the string)");
      }
      // The length counts the closing FFh: AB in F1, with a room of 4, is stored as 03 41 42 FF
      // 00.
      block[field.offset] = static_cast<std::uint8_t>(b.size() + 1);
      for (int i = 0; i < field.roomBytes; ++i) {
        int n = static_cast<int>(b.size());
        // The slot takes one length byte and roomBytes more, and the next slot can follow at once:
        // F2 starts at 4553 with a room of 10 and ends at 4563, just before F4 at 4564. A write
        // beyond the room would change another key.
        block[field.offset + 1 + i] = i < n ? b[i] : (i == n ? machine::kFunctionKeyEnd : 0);
      }
      return;
    }
  }
}

void SetFieldAssignment(ConfigBytes& block, std::string_view assignment) {
  // Only the first equals sign separates, so the value may contain more of them. Nothing after it
  // is an empty value, which clears a string field but is refused for a number.
  std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos)
    Fail("--set needs FIELD=VALUE, not \"" + std::string(assignment) + "\"");
  std::string_view name = assignment.substr(0, eq);
  const Field* f = FindField(name);
  if (!f) Fail("no field named \"" + std::string(name) + "\" (--show lists them)");
  SetField(block, *f, assignment.substr(eq + 1));
}

std::string FormatField(const ConfigBytes& block, const Field& field) {
  switch (field.kind) {
    case FK::Byte: {
      std::uint8_t b = block[field.offset];
      // A printable terminal type is shown as its character, so 67 appears as C. Digits are left
      // out because ParseByteValue would read them back as numbers: code 49 shown as 1 would be
      // set as 1. A lone backslash would be refused as an incomplete escape.
      if (field.offset == cfg::kTerminalType && b > 0x20 && b < 0x7F && b != '"' && b != '\\' &&
          (b < '0' || b > '9'))
        return std::string(1, static_cast<char>(b));
      return std::to_string(b);
    }
    case FK::Word:
      // The low byte is stored first: 89h followed by 2Fh is 2F89h, or 12169.
      return std::to_string(block[field.offset] | (block[field.offset + 1] << 8));
    case FK::TerminalString: {
      int n = block[field.offset];
      // The length byte comes from the file and may be larger than the room; the limit keeps the
      // read inside the field.
      if (n > field.roomBytes) n = field.roomBytes;
      return "\"" + FormatEscaped(&block[field.offset + 1], static_cast<std::size_t>(n)) + "\"";
    }
    case FK::SignOn: {
      // Stops at the closing quote, or at the full room when none is found.
      int n = 0;
      while (n < cfg::kSignOnBytes && block[cfg::kSignOnText + n] != '"') ++n;
      return "\"" + FormatEscaped(&block[cfg::kSignOnText], static_cast<std::size_t>(n)) + "\"";
    }
    // The codes are joined in the form SetEditKeys accepts, so the shown list can be given back as
    // a value.
    case FK::EditKeys: {
      std::string s;
      for (int i = 0; i < cfg::kEditKeyCount; ++i)
        s += (i ? "," : "") + Hex2(block[cfg::kEditKeys + i]);
      return s;
    }
    case FK::FunctionKey: {
      int n = block[field.offset];
      // Besides limiting the text, this keeps the test for the closing FFh below within the key's
      // own slot.
      if (n > field.roomBytes) n = field.roomBytes;
      // The length counts the closing FFh, which is not shown.
      if (n > 0 && block[field.offset + n] == machine::kFunctionKeyEnd) --n;
      return "\"" + FormatEscaped(&block[field.offset + 1], static_cast<std::size_t>(n)) + "\"";
    }
  }
  return {};
}

}  // namespace tarn::config
