// Line input: the command level's and INPUT's way of reading a typed line.
// The cursor always stays at the end of the typed text; the only editing is
// erasing the last character and cancelling the whole line.
#include <array>
#include <cstddef>

#include "console/keyboard.h"
#include "console/output.h"
#include "console/terminal.h"

namespace tarn::console {

using machine::ConsoleState;

namespace {

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kBackspace = 0x08;
constexpr std::uint8_t kCtrlX = 0x18;
constexpr std::uint8_t kBackslash = 0x5C;
constexpr std::uint8_t kErase = 0x7F;  // the PC screen's erase-left character

// The number AUTO offers, in decimal, and one blank.
struct OfferedNumber {
  std::array<std::uint8_t, 6> text{};
  std::size_t length = 0;
  std::size_t next = 0;
};

OfferedNumber PrepareAutoNumber(Interpreter& in) {
  OfferedNumber offer;
  if (!in.con.autoNumbering) return offer;
  std::array<std::uint8_t, 5> digits{};
  std::size_t count = 0;
  for (unsigned n = in.con.autoNextNumber; count == 0 || n != 0; n /= 10) {
    digits[count++] = static_cast<std::uint8_t>('0' + n % 10);
  }
  while (count > 0) offer.text[offer.length++] = digits[--count];
  offer.text[offer.length++] = ' ';
  in.con.autoNextNumber = static_cast<std::uint16_t>(in.con.autoNextNumber + in.con.autoStep);
  return offer;
}

void EraseLastOnScreen(Interpreter& in) {
  if (in.TerminalType() == machine::kTerminalPc) {
    ScreenPutChar(in, kErase);
    return;
  }
  const std::uint8_t echo = in.ConfigByte(machine::cfg::kBackspaceEcho);
  DeviceOut(in, echo);
  DeviceOut(in, ' ');
  DeviceOut(in, echo);
}

// A batch run reading a pipe or a file shows nothing of what it reads: the
// lines are the script's data, not typing someone has to see.
bool EchoesInput(Interpreter& in) {
  return !in.options.batch || in.devices.console->IsTerminal();
}

}  // namespace

InputKey ReadInputKey(Interpreter& in) {
  if (in.con.pendingEscapeLetter != 0) {
    const std::uint8_t letter = in.con.pendingEscapeLetter;
    in.con.pendingEscapeLetter = 0;
    return {InputAction::kCharacter, letter};
  }
  for (;;) {
    const std::uint8_t k = WaitKeyTimed(in);
    if (in.exec.directMode || !in.con.inputRaw) {
      switch (k) {
        case kCarriageReturn:
        case kLineFeed:
          return {InputAction::kEndLine, k};
        case kBackspace:
          return {InputAction::kErase, k};
        case kCtrlX:
          return {InputAction::kCancel, k};
        default:
          break;
      }
    }
    if (k >= 0x20) return {InputAction::kCharacter, k};
    if (k == kCarriageReturn) continue;  // raw input ends only by its length
    in.con.lastControlKey = k;
    if (in.con.controlKeysAccepted == 0) continue;
    if (!in.exec.directMode) return {InputAction::kCharacter, k};
    // First on a command line a control character acts on the terminal;
    // after text it enters the line as backslash and letter, which print
    // back as that control character.
    if (in.con.outputColumn == 0) {
      DeviceOut(in, k);
      continue;
    }
    in.con.pendingEscapeLetter = static_cast<std::uint8_t>(k + 0x40);
    return {InputAction::kCharacter, kBackslash};
  }
}

void ReadLine(Interpreter& in) {
  ConsoleState& con = in.con;
  std::uint8_t* const line = in.image.At(machine::kLineBuffer);
  int count = 0;
  bool startLine = true;   // step 1: a new start column
  bool offerAgain = true;  // step 2: AUTO's number, an empty line
  OfferedNumber offer;
  const bool echo = EchoesInput(in);
  for (;;) {
    if (startLine) {
      con.inputStartColumn = con.outputColumn;
      startLine = false;
      offerAgain = true;
    }
    if (offerAgain) {
      offer = PrepareAutoNumber(in);
      count = 0;
      offerAgain = false;
    }
    const bool limited = !in.exec.directMode && con.inputMaxLength != 0;
    if (limited && count == con.inputMaxLength) break;
    InputKey key;
    if (offer.next < offer.length) {
      key.character = offer.text[offer.next++];
    } else {
      key = ReadInputKey(in);
    }
    if (key.action == InputAction::kEndLine) break;
    if (key.action == InputAction::kCancel) {
      NewLine(in);
      startLine = true;
      continue;
    }
    if (key.action == InputAction::kErase) {
      if (count == 0) {
        offerAgain = true;
        continue;
      }
      --count;
      if (echo) EraseLastOnScreen(in);
      continue;
    }
    if (count == machine::kLineBufferChars) continue;  // the line is full
    line[count++] = key.character;
    if (echo && (key.character >= 0x20 || con.controlKeysEchoed != 0)) PutChar(in, key.character);
  }
  line[count] = kCarriageReturn;
  con.outputColumn = static_cast<std::uint8_t>(con.inputStartColumn + count + 1);
  if (!in.exec.directMode) {
    con.timeLeft = con.inputTimeLimit;
    con.lengthLeft = static_cast<std::uint8_t>(con.inputMaxLength - count);
    con.inputTimeLimit = 0;
    con.inputMaxLength = 0;
    con.inputRaw = false;
  }
}

}  // namespace tarn::console
