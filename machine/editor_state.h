// State of the full-screen editor.
#pragma once

#include <array>
#include <cstdint>

#include "platform/memory.h"

namespace tarn::machine {

struct EditorState {
  platform::Position topLine = 0;     // the line on row 0
  platform::Position bottomLine = 0;  // the last line shown
  platform::Position cursorLine = 0;  // the line on the cursor row
  std::uint8_t bottomRow = 0;         // the row of bottomLine
  bool insertMode = false;
  std::uint8_t editStartColumn = 0;  // first cursor column after an error; 0 = none
  std::array<std::uint8_t, 85> searchText{};
  std::uint8_t searchLength = 0;
  // The rest of a function-key string, ended by FFh.
  std::array<std::uint8_t, 62> keyQueue{0xFF};
  // The bytes still to come of a terminal's key handed on as the key the
  // configuration binds (an arrow as ESC [ A ...), first at heldNext.
  std::array<std::uint8_t, 3> heldKey{};
  std::uint8_t heldNext = 0, heldCount = 0;
  // On a terminal the editor draws on the alternate screen; leaving it
  // gives back the user's screen with the cursor where output had left it.
  bool onAlternateScreen = false;
  // The window changed while the find prompt was up: the page is fitted to
  // it at the next key of the editor's own.
  bool pageToFit = false;
  std::uint8_t outputColumnBefore = 0;
};

}  // namespace tarn::machine
