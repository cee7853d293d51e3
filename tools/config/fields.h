// The configuration block's fields by name, as --set, --show and the menu
// know them.  The names are the fields' own names in the block layout
// (startup/config_block.h); the ten function keys are F1 to F10.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "startup/delivered_block.h"

namespace tarn::config {

using startup::ConfigBytes;

enum class FieldKind {
  Byte,            // 0-255, or one character standing for its code
  Word,            // 0-65535, little-endian
  TerminalString,  // length byte + room bytes, escaped text
  SignOn,          // up to 25 characters ended by a double quote
  EditKeys,        // 25 key codes
  FunctionKey,     // length byte + text + FFh
};

struct Field {
  std::string_view name;
  int offset;
  FieldKind kind;
  int roomBytes;  // TerminalString and FunctionKey: bytes after the length byte
  std::string_view meaning;
  // Byte and Word fields whose value means something only in a range:
  // lowest..highest (highest 0: the whole range of the kind).
  int lowest = 0;
  int highest = 0;
};

// What the field can hold, for --show and --help: "1-255", "at most 6
// bytes"; empty for a field that takes any value of its kind.
std::string FieldRoom(const Field& field);

std::span<const Field> AllFields();
// The field named `name` (exact spelling), or nullptr.
const Field* FindField(std::string_view name);

// Stores `value` (text as given to --set) into the field; ConfigError when
// it does not fit or is not of the field's kind.
void SetField(ConfigBytes& block, const Field& field, std::string_view value);
// NAME=VALUE as given to --set.
void SetFieldAssignment(ConfigBytes& block, std::string_view assignment);
// The field's value in the form SetField accepts.
std::string FormatField(const ConfigBytes& block, const Field& field);

}  // namespace tarn::config
