// State of the character layer: output column, keyboard switches and the
// limits of the next line input.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarn::machine {

// The lines typed at the ready prompt in this session, newest last, for
// the command history (console/line_editing.h).  The oldest line makes
// room for a new one when all places are taken.
struct LineHistory {
  static constexpr int kPlaces = 100;
  static constexpr int kLineChars = 233;  // as many as a typed line holds
  std::array<std::array<std::uint8_t, kLineChars>, kPlaces> lines{};
  std::array<std::uint8_t, kPlaces> lengths{};
  int count = 0;   // places in use
  int oldest = 0;  // place of the oldest line
};

struct ConsoleState {
  std::uint8_t outputColumn = 0;
  std::uint8_t printerColumn = 0;
  bool printerOutput = false;
  bool escapePending = false;
  std::uint8_t keyLookahead = 0;
  // The key in keyLookahead, or the key ReadKey gave last, came as a PC
  // extended key (a 0 byte, then this scan code).
  bool lookaheadExtended = false;
  bool lastKeyExtended = false;
  std::uint8_t lastTypedKey = 0;
  std::uint8_t breakSeen = 0;
  std::uint8_t lastControlKey = 0x80;
  std::uint8_t breakEnabled = 0xFF;
  std::uint8_t controlKeysAccepted = 0xFF;
  std::uint8_t controlKeysEchoed = 0xFF;
  std::uint16_t inputTimeLimit = 0;
  std::uint8_t inputMaxLength = 0;
  bool inputRaw = false;
  std::uint16_t timeLeft = 0;
  std::uint8_t lengthLeft = 0;
  std::uint8_t inputStartColumn = 0;
  std::uint8_t pendingEscapeLetter = 0;
  bool autoNumbering = false;
  std::uint16_t autoNextNumber = 10;
  std::uint16_t autoStep = 10;
  LineHistory history;
};

// State of the terminal driver.
struct TerminalState {
  std::uint8_t textAttribute = 7;
  bool highlightActive = false;
  bool cursorAddressing = false;   // cursorPrefix has a nonzero length
  std::uint16_t imageSegment = 0;  // segment of the screen image
  std::uint16_t imageStart = 0;    // offset of the screen image in that segment
  std::uint16_t lastCell = 0;      // offset of the bottom-right cell
  std::uint8_t rows = 25, columns = 80;
  // The host's window (console/terminal_window.h): the size the screen has
  // without it, the window's own (0 = not known), the window changes taken
  // in, and whether the notice of a window too small was given.
  std::uint8_t fullRows = 25, fullColumns = 80;
  int windowRows = 0, windowColumns = 0;
  unsigned windowChanges = 0;
  bool windowNoticeGiven = false;
  // The assembled cursor-addressing sequence, a TerminalString-like run of
  // bytes kept in the configuration block's own memory (see terminal.h).
  std::uint16_t sequencePosition = 0;  // data position of its length byte
  std::uint16_t rowBytePosition = 0;   // raw types: data position of the row byte
  std::uint16_t columnBytePosition = 0;
  std::uint8_t savedRow = 0, savedColumn = 0;              // used by the repaint operations
  std::uint8_t editorSavedRow = 0, editorSavedColumn = 0;  // used by the editor's scrolling
  std::uint8_t lastTrimmedCount = 0;  // cells sent by the last trimmed row send
  // The PC screen as last painted on the host terminal (pc_screen.h): the
  // cells, the cursor and attribute the host was left with, and whether a
  // cell may have changed since.
  std::vector<std::uint8_t> paintedCells;
  std::string paintBuffer;
  int paintedCursor = -1;
  bool paintedCursorVisible = true;
  int paintedAttribute = -1;  // -1: not known
  bool pcScreenDirty = true;
};

}  // namespace tarn::machine
