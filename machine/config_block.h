// The configuration block: a fixed-layout patch area carried inside each
// executable and copied to position 256 of the data segment at start-up.
// CONFIG finds it by its signature "###KM" and patches the fields in place.
// Offsets are from the first byte of the signature; multi-byte fields are
// little-endian; pointers in the block are data-segment positions.
//
//   off  size  field                off  size  field
//   0    5     signature "###KM"    126  9     reserved
//   5    2     programStart         135  1     cursorColumn (run time)
//   7    2     programEnd           136  1     cursorRow (run time)
//   10   1     stripKeyBit7         137  100   reserved
//   11   2     pollsPerUnit         237  25    editKeys
//   13   1     autoWrap             263  1     backspaceEcho
//   14   1     terminalType         264  1     eightBitOutput
//   16   2     lineFeedDelay        265  25    signOnText
//   18   2     controlDelay         290  1     '"' ending signOnText
//   20   2     clearDelay           291  2     pspSegment (run time)
//   22   2     deleteLineDelay      293  1     printZoneWidth
//   26   1     wholePageStep        294  1     reserved (42h)
//   27   1     foldLowerCase        295  254   messageTable: 127 words
//   28   1     insertRedrawMode     549  4004  message texts
//   29   1     skipLastCell         4553 94    functionKeys
//   30   1     screenRows
//   31   1     screenColumns
//   32   2     screenAddress
//   34   1+8   cursorPrefix
//   43   1+4   cursorMiddle
//   48   1+4   cursorSuffix
//   53..55     rowOffset, columnOffset, columnFirst
//   56..125    ten 7-byte TerminalStrings: clearScreen, insertLine, deleteLine,
//              highlightOn, highlightOff, (reserved), cursorOn, cursorOff,
//              editorEnter, editorLeave
#pragma once

#include <array>
#include <cstdint>

namespace tarn::machine {

inline constexpr int kConfigBlockBytes = 4647;
inline constexpr int kSignatureBytes = 5;

// Field offsets within the block.
namespace cfg {
inline constexpr int kProgramStart = 5;
inline constexpr int kProgramEnd = 7;
inline constexpr int kStripKeyBit7 = 10;
inline constexpr int kPollsPerUnit = 11;
inline constexpr int kAutoWrap = 13;
inline constexpr int kTerminalType = 14;
inline constexpr int kLineFeedDelay = 16;
inline constexpr int kControlDelay = 18;
inline constexpr int kClearDelay = 20;
inline constexpr int kDeleteLineDelay = 22;
inline constexpr int kWholePageStep = 26;
inline constexpr int kFoldLowerCase = 27;
inline constexpr int kInsertRedrawMode = 28;
inline constexpr int kSkipLastCell = 29;
inline constexpr int kScreenRows = 30;
inline constexpr int kScreenColumns = 31;
inline constexpr int kScreenAddress = 32;
inline constexpr int kCursorPrefix = 34;  // length byte + 8
inline constexpr int kCursorMiddle = 43;  // length byte + 4
inline constexpr int kCursorSuffix = 48;  // length byte + 4
inline constexpr int kRowOffset = 53;
inline constexpr int kColumnOffset = 54;
inline constexpr int kColumnFirst = 55;
inline constexpr int kClearScreen = 56;
inline constexpr int kInsertLine = 63;
inline constexpr int kDeleteLine = 70;
inline constexpr int kHighlightOn = 77;
inline constexpr int kHighlightOff = 84;
inline constexpr int kCursorOn = 98;
inline constexpr int kCursorOff = 105;
inline constexpr int kEditorEnter = 112;
inline constexpr int kEditorLeave = 119;
inline constexpr int kTerminalStringBytes = 7;  // length byte (0-6) + 6
inline constexpr int kCursorColumn = 135;
inline constexpr int kCursorRow = 136;
inline constexpr int kEditKeys = 237;
inline constexpr int kEditKeyCount = 25;
inline constexpr int kBackspaceEcho = 263;
inline constexpr int kEightBitOutput = 264;
inline constexpr int kSignOnText = 265;
inline constexpr int kSignOnBytes = 25;
inline constexpr int kSignOnEnd = 290;
inline constexpr int kPspSegment = 291;
inline constexpr int kPrintZoneWidth = 293;
inline constexpr int kMessageTable = 295;
inline constexpr int kMessageCount = 127;
inline constexpr int kMessageTexts = 549;
inline constexpr int kMessageTextBytes = 4004;
inline constexpr int kFunctionKeys = 4553;
inline constexpr int kFunctionKeyBytes = 94;
}  // namespace cfg

// Terminal types.
inline constexpr std::uint8_t kTerminalUnconfigured = 0;
inline constexpr std::uint8_t kTerminalPc = 'C';
inline constexpr std::uint8_t kTerminalAnsi = '@';

// The signature is spelled out character by character so that its only
// occurrence in an executable is the block itself (CONFIG refuses a file
// that holds it twice).
inline constexpr std::array<std::uint8_t, kSignatureBytes> kSignatureBytesValue = {'#', '#', '#',
                                                                                   'K', 'M'};

}  // namespace tarn::machine
