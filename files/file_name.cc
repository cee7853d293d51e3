// ParseFileName on the interpreter, and the open-file test.
#include "files/file_name.h"

#include <array>
#include <cstring>

#include "expr/strings.h"
#include "files/channel_layout.h"
#include "machine/raise_error.h"

namespace tarn::files {

using platform::Position;

namespace {

constexpr std::size_t kLongestName = 3840;  // longer strings are refused anyway

// The drive number a drive byte stands for (0: the current drive).
std::uint8_t ResolvedDrive(const Interpreter& in, std::uint8_t drive) {
  if (drive != 0) return drive;
  // Without a disk the letter comes from the options, so names can still be compared; 'C' gives 3.
  const char letter =
      in.devices.disk != nullptr ? in.devices.disk->CurrentDrive() : in.options.currentDrive;
  return static_cast<std::uint8_t>(letter - 'A' + 1);
}

}  // namespace

FileName ParseFileName(Interpreter& in, std::uint8_t fill) {
  FileName name;
  if (in.exec.directMode) {
    const Position start = in.exec.textPointer;
    const DirectFileName d =
        ParseDirectFileName(in.image.At(start), platform::DataImage::BytesFrom(start), fill);
    // The parser counts from the start of the argument, so its index is added to the old
    // TextPointer.
    in.exec.textPointer = static_cast<Position>(start + d.next);
    name = d.name;
  } else {
    const std::uint16_t length = expr::EvaluateString(in);
    std::array<std::uint8_t, kLongestName> text;
    // The copy is capped at the array's size; an overlong string is still popped in full before
    // the error is raised.
    const std::size_t copied = length < kLongestName ? length : kLongestName;
    for (std::size_t k = 0; k < copied; ++k) {
      text[k] = in.image.Byte(expr::StackStringChar(in, length, static_cast<std::uint16_t>(k)));
    }
    // The characters are copied out before the pop, and the pop comes before either error can be
    // raised, so a refused name leaves no string on the stack.
    expr::PopString(in, length);
    if (length >= kLongestName) machine::RaiseError(machine::err::kStringTooLong);
    name = ParseProgramFileName(text.data(), copied, fill);
  }
  // The working FCB is written only after the argument has been evaluated and parsed, since an
  // expression may use the working channel itself.
  SetWorkingFileName(in, name);
  return name;
}

void SetWorkingFileName(Interpreter& in, const FileName& name) {
  SetWorkingByte(in, field::kDrive, name.drive);
  // The 11 bytes cover the name and the extension, which lie next to each other at offsets 1 and
  // 9.
  std::memcpy(in.image.At(Working(field::kName)), name.name.data(), name.name.size());
  SetWorkingWord(in, field::kCurrentBlock, 0);
  SetWorkingByte(in, field::kCurrentRecord, 0);
  platform::SetRandomRecordField(WorkingFcb(in), 0);
  SetWorkingByte(in, field::kChannelNumber, 0);
}

int FindOpenChannel(Interpreter& in) {
  // Both sides are resolved to a real drive, so with A current, "A:X" matches a channel opened as
  // "X".
  const std::uint8_t drive = ResolvedDrive(in, WorkingByte(in, field::kDrive));
  const std::uint8_t* name = in.image.At(Working(field::kName));
  for (int n = 1; n <= kChannels; ++n) {
    const Position record = ChannelRecord(n);
    const std::uint8_t d = in.image.Byte(record);
    // The drive byte doubles as the free mark, so it is tested before being resolved.
    // FileStatement searches before it stores its new record, and so does not find its own
    // channel.
    if (d == kFree) continue;
    if (ResolvedDrive(in, d) == drive &&
        std::memcmp(in.image.At(static_cast<Position>(record + field::kName)), name, 8) == 0) {
      return n;
    }
  }
  return 0;
}

}  // namespace tarn::files
