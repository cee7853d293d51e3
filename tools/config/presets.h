// Presets: a whole terminal description at once.
//
//   ansi   an ANSI (VT100-style) terminal, type "@": ESC [ row ; col H
//          cursor addressing, ANSI clear, insert/delete line, reverse video
//          and cursor visibility; 25 x 80
//   dumb   a terminal without cursor addressing, type "D" (pipes, files,
//          scripts and the tests)
//   pc     the PC console, type "C"
//
// A preset starts again from the delivered block (keeping the build's
// program-area start), sets its terminal fields and places the default
// English message texts.
#pragma once

#include <span>
#include <string_view>

#include "tools/config/fields.h"

namespace tarn::config {

struct Preset {
  std::string_view name;
  std::string_view description;
};
std::span<const Preset> AllPresets();

// ConfigError for an unknown name.
void ApplyPreset(ConfigBytes& block, std::string_view name);

}  // namespace tarn::config
