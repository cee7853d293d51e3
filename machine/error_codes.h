// Error numbers.  They index the message table of the configuration block,
// so they are part of every configured executable and never change.
#pragma once

#include <cstdint>

namespace tarn::machine {

using ErrorCode = std::uint8_t;

namespace err {
// Each value is written out instead of counted by an enum, so adding or removing a name leaves the
// others where they are. ErrorCode holds 8 bits, so no number may go above 255. RaiseError throws
// the bare number inside a BasicError.
inline constexpr ErrorCode kComAfterVariables = 2;
inline constexpr ErrorCode kFileOpenOnChannel = 3;
inline constexpr ErrorCode kEditorMessage = 4;
// Division by zero (41) and kOverflow (105) have numbers of their own. Raising one in place of
// another compiles, but selects a different message.
inline constexpr ErrorCode kArgumentRange = 5;  // overflow in division, bad function argument
inline constexpr ErrorCode kDosFailure = 6;
inline constexpr ErrorCode kDefInsideThen = 7;
inline constexpr ErrorCode kProgramOnly = 8;
inline constexpr ErrorCode kOutOfMemory = 9;
inline constexpr ErrorCode kLostReference = 10;
inline constexpr ErrorCode kCantContinue = 11;
inline constexpr ErrorCode kFunctionTwice = 12;
inline constexpr ErrorCode kTooComplex = 13;
inline constexpr ErrorCode kArgumentCount = 14;
inline constexpr ErrorCode kBadInputTrapped = 15;
inline constexpr ErrorCode kNoEndMark = 16;
inline constexpr ErrorCode kValNotNumber = 17;
inline constexpr ErrorCode kLoadNoMemory = 18;
inline constexpr ErrorCode kEraseNoCursor = 19;
inline constexpr ErrorCode kBadFileName = 20;
inline constexpr ErrorCode kRecordOverflow = 21;
inline constexpr ErrorCode kNotAvailable = 22;
inline constexpr ErrorCode kMatNoArray = 23;
// No name here has the number 24. Moving this one down to close the gap would make it index entry
// 24 of the table, while its text stays at entry 25.
inline constexpr ErrorCode kCantOpen = 25;
inline constexpr ErrorCode kCantClose = 26;
inline constexpr ErrorCode kAppendCompact = 27;
inline constexpr ErrorCode kRandomWrite = 28;
inline constexpr ErrorCode kNoData = 29;
inline constexpr ErrorCode kEmptyProgram = 30;
inline constexpr ErrorCode kLineTooLong = 31;
inline constexpr ErrorCode kAlreadyDimensioned = 32;
// 33 is skipped in the same way, so this value cannot be worked out from the name before it.
inline constexpr ErrorCode kIntegerRange = 34;
inline constexpr ErrorCode kTypeMismatch = 35;
inline constexpr ErrorCode kBadFormat = 36;
inline constexpr ErrorCode kFieldOverflow = 37;
inline constexpr ErrorCode kCantReopen = 38;
inline constexpr ErrorCode kNoSuchLine = 39;
inline constexpr ErrorCode kNoEndOfFileMark = 40;
inline constexpr ErrorCode kDivisionByZero = 41;
inline constexpr ErrorCode kSyntax = 42;
inline constexpr ErrorCode kMatDimensions = 43;
inline constexpr ErrorCode kMatSingular = 44;
inline constexpr ErrorCode kShellFailed = 45;
// BasicError carries the number and nothing else, so the expected character has to reach the
// message text separately, at msg::kExpectedCharPosition.
inline constexpr ErrorCode kExpectedCharacter = 46;
inline constexpr ErrorCode kBadChannel = 47;
// The jump from 47 to 57 leaves room for the notices in namespace msg, which index the same table
// with 48, 49 and 51 to 56. An error given one of those numbers would share its text with a
// notice.
inline constexpr ErrorCode kLineZero = 57;
inline constexpr ErrorCode kLine65535 = 58;
inline constexpr ErrorCode kDeleteBeyondEnd = 59;
inline constexpr ErrorCode kDeleteMissing = 60;
inline constexpr ErrorCode kProgramTooBig = 61;
inline constexpr ErrorCode kRenumberZero = 62;
inline constexpr ErrorCode kFnendBeforeDef = 63;
inline constexpr ErrorCode kLineLengthOption = 64;
inline constexpr ErrorCode kMemoryTopLow = 65;
inline constexpr ErrorCode kMemoryTopHigh = 66;
inline constexpr ErrorCode kSaveOption = 68;
inline constexpr ErrorCode kCantRead = 69;
inline constexpr ErrorCode kStringStatus = 70;
inline constexpr ErrorCode kStringTooLong = 71;
inline constexpr ErrorCode kLetWithoutEquals = 72;
inline constexpr ErrorCode kStringForVariable = 73;
inline constexpr ErrorCode kForAtEnd = 74;
inline constexpr ErrorCode kNextWithoutFor = 75;
inline constexpr ErrorCode kMissingLineNumber = 76;
inline constexpr ErrorCode kReturnWithoutGosub = 77;
inline constexpr ErrorCode kZeroBound = 78;
inline constexpr ErrorCode kBadDataItem = 79;
inline constexpr ErrorCode kByteRange = 80;
inline constexpr ErrorCode kBadFormatType = 81;
inline constexpr ErrorCode kPromptNotClosed = 82;
inline constexpr ErrorCode kFnendExecuted = 83;
inline constexpr ErrorCode kNumericForString = 84;
inline constexpr ErrorCode kEmptyString = 85;
inline constexpr ErrorCode kChannelOpen = 86;
inline constexpr ErrorCode kBadFileMode = 87;
inline constexpr ErrorCode kRecordLength = 88;
inline constexpr ErrorCode kFileOptionRange = 89;
inline constexpr ErrorCode kCantCreate = 90;
inline constexpr ErrorCode kCloseNotOpen = 92;
inline constexpr ErrorCode kRewindNotOpen = 93;
inline constexpr ErrorCode kReadNotOpen = 94;
inline constexpr ErrorCode kPrintNotOpen = 95;
inline constexpr ErrorCode kMissingFileName = 96;
inline constexpr ErrorCode kRecordOnSequential = 97;
inline constexpr ErrorCode kReadOnlyChannel = 98;
inline constexpr ErrorCode kWriteOnlyChannel = 99;
inline constexpr ErrorCode kReadAfterWrite = 100;
inline constexpr ErrorCode kReadPastEnd = 101;
inline constexpr ErrorCode kRandomRead = 102;
inline constexpr ErrorCode kUndefinedFunction = 103;
inline constexpr ErrorCode kInfoArgument = 104;
inline constexpr ErrorCode kOverflow = 105;
inline constexpr ErrorCode kArgumentNotZero = 106;
inline constexpr ErrorCode kNotInteger = 107;
inline constexpr ErrorCode kDefWithoutFnend = 108;
inline constexpr ErrorCode kMatTooLarge = 109;
inline constexpr ErrorCode kMatShape = 110;
// This has its own table entry, 111, so it cannot be folded into kMatShape (110) without changing
// which message appears.
inline constexpr ErrorCode kMatShape2 = 111;
inline constexpr ErrorCode kMatNoPivot = 112;
inline constexpr ErrorCode kMatNested = 113;
inline constexpr ErrorCode kMatDivision = 114;
// 116 lies in the gap before this value and belongs to msg::kInputReprompt, so it is not free for
// a new error.
inline constexpr ErrorCode kDirectCommandInProgram = 117;
inline constexpr ErrorCode kForWithoutNext = 118;
}  // namespace err

// Numbered messages that are notices and prompts, not errors.
namespace msg {
// ErrorCode is only another name for std::uint8_t, so the compiler accepts these constants
// wherever an error code is expected. Keeping notices out of RaiseError is up to the caller.
inline constexpr std::uint8_t kDosFailurePrefix = 48;  // DOS code written from text position 14
inline constexpr std::uint8_t kOfferToEdit = 49;
// Five positions are enough for a count within one 64 KB segment, since 65535 has five digits.
inline constexpr std::uint8_t kFreeMemory = 51;  // positions 0-4 receive the free byte count
inline constexpr std::uint8_t kReady = 52;
inline constexpr std::uint8_t kEditorNotice53 = 53;
inline constexpr std::uint8_t kEditorNotice54 = 54;
inline constexpr std::uint8_t kWaitContinued = 55;
// DOS string output stops at the first '$' without printing it, so a '$' earlier in this text
// would cut the message short.
inline constexpr std::uint8_t kNoMemoryAtStart = 56;  // ends with '$', printed through DOS
inline constexpr std::uint8_t kInputReprompt = 116;
// Position in message 46 where the expected character is written.
inline constexpr int kExpectedCharPosition = 26;
// This belongs to message 48 (kDosFailurePrefix). It is tied to the wording of that text, so the
// two must change together.
inline constexpr int kDosCodePosition = 14;
}  // namespace msg

}  // namespace tarn::machine
