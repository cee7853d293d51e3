// FILE, CLOSE, REWIND, PURGE, EOF and the closing of every channel.
#include <array>
#include <cstring>

#include "exec/error_report.h"
#include "expr/evaluator.h"
#include "expr/variables.h"
#include "files/channel_io.h"
#include "files/channel_number.h"
#include "files/channels.h"
#include "files/file_name.h"
#include "machine/raise_error.h"
#include "machine/text.h"

namespace tarn::files {

using platform::Position;

namespace {

using machine::RaiseError;
namespace err = machine::err;
namespace dos = platform::dos;

constexpr std::uint8_t kHash = '#';
constexpr std::uint8_t kSemicolon = ';';

// Whether an option is left out: nothing before the next "," or the end.
bool OptionOmitted(Interpreter& in) {
  return machine::PeekChar(in) == ',' || machine::AtStatementEnd(in);
}

// A numeric variable for a result (errors 42, and `stringError` for a
// string variable); returns the position of its number.
Position ResultVariable(Interpreter& in, machine::ErrorCode stringError) {
  const expr::VariableRef ref = expr::ReferenceVariable(in);
  if (!ref.present) RaiseError(err::kSyntax);
  if (ref.isString) RaiseError(stringError);
  return ref.number;
}

void StoreResult(Interpreter& in, Position number, std::uint16_t value) {
  number::WordToDecimal(value).Store(in.image.At(number));
}

void MarkFree(Interpreter& in, int n) {
  in.image.SetByte(static_cast<Position>(ChannelRecord(n) + field::kDrive), kFree);
  in.image.SetByte(static_cast<Position>(ChannelRecord(n) + field::kChannelNumber), kFree);
  if (in.files.openChannelCount > 0) --in.files.openChannelCount;
}

// Lets go of the host file of an FCB if the close does not complete.
class CloseGuard {
 public:
  explicit CloseGuard(Interpreter& in) : in_(in) {
    std::memcpy(fcb_.data(), WorkingFcb(in).data(), fcb_.size());
  }
  ~CloseGuard() {
    if (armed_ && in_.devices.disk != nullptr) in_.devices.disk->Abandon(platform::Fcb(fcb_));
  }
  CloseGuard(const CloseGuard&) = delete;
  CloseGuard& operator=(const CloseGuard&) = delete;
  void Done() { armed_ = false; }

 private:
  Interpreter& in_;
  std::array<std::uint8_t, platform::fcb::kBytes> fcb_;
  bool armed_ = true;
};

}  // namespace

int ParseOpenChannel(Interpreter& in, machine::ErrorCode notOpen) {
  machine::ExpectChar(in, kHash);
  const std::uint16_t n = expr::EvaluateWord(in);
  if (n == 0 || n >= 255) RaiseError(err::kBadChannel);
  if (n >= kChannels || !ChannelOpen(in, n)) RaiseError(notOpen);
  return n;
}

void CloseChannel(Interpreter& in, int n) {
  LoadChannel(in, n);
  MarkFree(in, n);
  CloseGuard guard(in);
  if (IsRandom(in)) {
    PadRecord(in);
  } else {
    WriteEndMark(in);
  }
  guard.Done();
  if (Disk(in).Close(WorkingFcb(in)) != dos::kOk) RaiseError(err::kCantClose);
}

// FILE #n; name [, mode [, status-variable [, record-length [, extra]]]]
void FileStatement(Interpreter& in) {
  machine::RequireProgramMode(in);
  machine::ExpectChar(in, kHash);
  const std::uint16_t n = expr::EvaluateWord(in);
  if (n == 0 || n > kOpenableChannels) RaiseError(err::kBadChannel);
  if (ChannelOpen(in, n)) RaiseError(err::kChannelOpen);
  machine::ExpectChar(in, kSemicolon);
  const FileName name = ParseFileName(in, ' ');
  std::uint8_t mode = access::kReadWrite;
  Position statusVariable = 0;
  std::uint16_t recordLength = 0;
  if (machine::SkipIfComma(in) && !OptionOmitted(in)) {
    const std::uint16_t m = expr::EvaluateWord(in);
    if (m >= 256 || (m & 3) == 0) RaiseError(err::kBadFileMode);
    mode = static_cast<std::uint8_t>(m & 3);
  }
  if (machine::SkipIfComma(in) && !OptionOmitted(in)) {
    statusVariable = ResultVariable(in, err::kStringForVariable);
  }
  if (machine::SkipIfComma(in) && !OptionOmitted(in)) {
    recordLength = expr::EvaluateWord(in);
    if (recordLength < 3) RaiseError(err::kRecordLength);
  }
  if (machine::SkipIfComma(in) && !OptionOmitted(in)) {
    const std::uint16_t extra = expr::EvaluateWord(in);
    if (extra == 0) RaiseError(err::kBadFileMode);
    if (extra >= 4096) RaiseError(err::kFileOptionRange);
  }

  // The record is built only now: the options' expressions may have used
  // the working channel themselves.
  in.image.Fill(machine::kWorkingChannel, machine::kChannelRecordBytes, 0);
  SetWorkingFileName(in, name);
  SetWorkingByte(in, field::kAccessMode, mode);
  SetWorkingWord(in, field::kRecordLength, recordLength);
  SetWorkingWord(in, field::kRecordRemaining, recordLength);
  SetWorkingByte(in, field::kFileKind, recordLength != 0 ? kRandom : kSequential);
  if (recordLength != 0) SetWorkingByte(in, field::kRandomMark, kRandom);

  platform::DiskSystem& disk = Disk(in);
  platform::DirectoryEntry found;
  if (disk.SearchFirst(WorkingFcb(in), found) != dos::kOk) {
    if (mode == access::kRead) RaiseError(err::kCantRead);
    if (disk.Create(WorkingFcb(in)) != dos::kOk) RaiseError(err::kCantCreate);
  } else if (disk.Open(WorkingFcb(in)) != dos::kOk) {
    RaiseError(err::kCantOpen);
  }
  ++in.files.openChannelCount;
  SetWorkingByte(in, field::kStatus, status::kOpened);
  SetWorkingByte(in, field::kChannelNumber, static_cast<std::uint8_t>(n));
  // A file open on another channel, or a read-only file, is only read here:
  // a PRINT # to it fails at once (error 98), not when a block goes out.
  if (FindOpenChannel(in) != 0 || disk.IsReadOnly(WorkingFcb(in))) {
    SetWorkingByte(in, field::kAccessMode, access::kRead);
  }
  StoreChannel(in, n);
  if (statusVariable != 0) StoreResult(in, statusVariable, WorkingByte(in, field::kAccessMode));
}

// CLOSE #n {, #n}
void CloseStatement(Interpreter& in) {
  machine::RequireProgramMode(in);
  do {
    CloseChannel(in, ParseOpenChannel(in, err::kCloseNotOpen));
  } while (machine::SkipIfComma(in));
}

// REWIND #n {, #n}
void RewindStatement(Interpreter& in) {
  machine::RequireProgramMode(in);
  do {
    const int n = ParseOpenChannel(in, err::kRewindNotOpen);
    LoadChannel(in, n);
    if (IsRandom(in)) {
      PadRecord(in);
    } else {
      WriteEndMark(in);
    }
    SetWorkingByte(in, field::kStatus, status::kRewound);
    platform::DiskSystem& disk = Disk(in);
    // A channel whose file could not be closed or opened again has no file
    // behind it any more: it is freed.
    if (disk.Close(WorkingFcb(in)) != dos::kOk) {
      MarkFree(in, n);
      RaiseError(err::kCantClose);
    }
    SetWorkingWord(in, field::kCurrentBlock, 0);
    SetWorkingByte(in, field::kCurrentRecord, 0);
    platform::SetRandomRecordField(WorkingFcb(in), 0);
    SetWorkingByte(in, field::kBufferPosition, 0);
    if (disk.Open(WorkingFcb(in)) != dos::kOk) {
      MarkFree(in, n);
      RaiseError(err::kCantReopen);
    }
    StoreChannel(in, n);
  } while (machine::SkipIfComma(in));
}

// PURGE name [, variable]
void PurgeStatement(Interpreter& in) {
  machine::RequireProgramMode(in);
  const FileName name = ParseFileName(in, ' ');
  Position result = 0;
  if (machine::SkipIfComma(in)) result = ResultVariable(in, err::kStringStatus);
  SetWorkingFileName(in, name);
  if (FindOpenChannel(in) != 0) RaiseError(err::kFileOpenOnChannel);
  const std::uint8_t deleted = Disk(in).Delete(WorkingFcb(in));
  // A file that is there and refuses to go (read-only, or in a folder that
  // may not be written) is a DOS failure; one that is not there is not.
  if (deleted != dos::kOk && deleted != dos::kFailed) exec::DosFailureReport(in, deleted);
  if (result != 0) StoreResult(in, result, deleted == dos::kOk ? 0 : 255);
}

std::uint8_t EofFunction(Interpreter& in, std::uint16_t channel) {
  if (channel == 0 || channel >= 255) RaiseError(err::kBadChannel);
  // Read from the table, not through the working channel, which may hold a
  // channel in the middle of a PRINT # or READ # item.
  if (channel >= kChannels || !ChannelOpen(in, channel)) return 0;
  return in.image.Byte(static_cast<Position>(ChannelRecord(channel) + field::kStatus));
}

void CloseAllChannels(Interpreter& in) {
  if (in.files.openChannelCount == 0) return;
  for (int n = 1; n <= kChannels; ++n) {
    if (ChannelOpen(in, n)) CloseChannel(in, n);
  }
  in.files.openChannelCount = 0;
}

void MarkAllChannelsFree(Interpreter& in) {
  for (int n = 1; n <= kChannels; ++n) {
    in.image.SetByte(static_cast<Position>(ChannelRecord(n) + field::kDrive), kFree);
    in.image.SetByte(static_cast<Position>(ChannelRecord(n) + field::kChannelNumber), kFree);
  }
  in.files.openChannelCount = 0;
}

}  // namespace tarn::files
