// Loading program files: LoadProgramFile and GET, APPEND, XEQ.
#include "console/output.h"
#include "exec/error_report.h"
#include "exec/run_commands.h"
#include "files/channel_io.h"
#include "files/file_name.h"
#include "files/program_check.h"
#include "files/program_io.h"
#include "machine/raise_error.h"
#include "platform/code_page.h"
#include "program/command_loop.h"
#include "program/store.h"
#include "program/tokenizer.h"

namespace tarn::files {

using platform::Position;

namespace {

using machine::RaiseError;
namespace err = machine::err;

constexpr std::uint8_t kCompactMark = 0xFF;
constexpr std::uint8_t kTab = 0x09;
constexpr int kLineChars = machine::kLineBufferChars;
// Room that must stay between a compact file's bytes and the stack.
constexpr std::uint32_t kLoadHeadroom = 297;

// A text program file, byte by byte.  A file that is UTF-8 throughout and
// holds characters beyond ASCII (a byte-order mark among them) was written
// by a host editor: its characters arrive as their code page 437 bytes, a
// character the code page lacks as "?", and a byte-order mark is passed
// over.  Any other file is code page 437 already and its bytes arrive as
// they are.  One byte can be put back.
class TextReader {
 public:
  TextReader(Interpreter& in, bool utf8) : in_(in), utf8_(utf8) {}

  std::uint8_t Next() {
    if (pushed_ >= 0) {
      const auto b = static_cast<std::uint8_t>(pushed_);
      pushed_ = -1;
      return b;
    }
    for (;;) {
      const std::uint8_t b = GetByte(in_);
      if (!utf8_ || b == kEndOfData) return b;
      const platform::Utf8Decoder::Step step = decoder_.Feed(b);
      if (step == platform::Utf8Decoder::Step::kNeedMore) continue;
      if (step == platform::Utf8Decoder::Step::kInvalid) return kUnknown;
      const char32_t c = decoder_.codePoint();
      if (c == kByteOrderMark) continue;
      if (c < 0x80) return static_cast<std::uint8_t>(c);
      const int pc = platform::Cp437HighByte(c);
      return pc >= 0 ? static_cast<std::uint8_t>(pc) : kUnknown;
    }
  }
  void PutBack(std::uint8_t b) { pushed_ = b; }

 private:
  static constexpr char32_t kByteOrderMark = 0xFEFF;
  static constexpr std::uint8_t kUnknown = '?';
  Interpreter& in_;
  bool utf8_;
  platform::Utf8Decoder decoder_;
  int pushed_ = -1;
};

// The working file from its first byte again.
void RewindWorkingFile(Interpreter& in) {
  const platform::Fcb f = WorkingFcb(in);
  f[platform::fcb::kCurrentBlock] = 0;
  f[platform::fcb::kCurrentBlock + 1] = 0;
  f[platform::fcb::kCurrentRecord] = 0;
  SetWorkingByte(in, field::kBufferPosition, kBlockBytes);
}

// Whether the text up to the first 1Ah is UTF-8 throughout and holds a
// character beyond ASCII; reads it from the start and rewinds again.
bool IsUtf8Text(Interpreter& in) {
  RewindWorkingFile(in);
  platform::Utf8Decoder decoder;
  bool beyondAscii = false;
  bool valid = true;
  for (std::uint8_t b = GetByte(in); b != kEndOfData && valid; b = GetByte(in)) {
    if (b >= 0x80) beyondAscii = true;
    // The decoder forgets a sequence broken off; here that is a fault.
    const bool brokenOff = decoder.Pending() && (b & 0xC0) != 0x80;
    valid = !brokenOff && decoder.Feed(b) != platform::Utf8Decoder::Step::kInvalid;
  }
  RewindWorkingFile(in);
  return valid && beyondAscii && !decoder.Pending();
}

// Collects one line of a text program file into lineBuffer; false when the
// file has ended.  A line ends at CR LF, CR or LF; a last line without its
// line end before the 1Ah or the end of the file is a line all the same.
bool ReadTextLine(Interpreter& in, TextReader& text) {
  int count = 0;
  for (;;) {
    std::uint8_t b = text.Next();
    if (b == kEndOfData) {
      if (count == 0) return false;
      text.PutBack(b);
      b = kCR;
    }
    if (b == kTab) b = ' ';
    const bool end = b == kCR || b == kLF;
    if (count == kLineChars && !end) RaiseError(err::kLineTooLong);
    if (end) {
      in.image.SetByte(static_cast<Position>(machine::kLineBuffer + count), kCR);
      if (b == kCR) {
        const std::uint8_t next = text.Next();
        if (next != kLF) text.PutBack(next);
      }
      return true;
    }
    in.image.SetByte(static_cast<Position>(machine::kLineBuffer + count++), b);
  }
}

bool BlankLine(const Interpreter& in) {
  for (Position p = machine::kLineBuffer; in.image.Byte(p) != kCR; ++p) {
    if (in.image.Byte(p) != ' ') return false;
  }
  return true;
}

// The reset a load makes: stacks, trap, CONT, formats, variables, and
// unless merging the program itself; the channels stay open.
void ResetForLoad(Interpreter& in, bool keepProgram) {
  if (!keepProgram) program::ClearProgram(in);
  program::ClearVariables(in);
}

void ReadTextProgram(Interpreter& in, LoadMode mode) {
  ResetForLoad(in, mode == LoadMode::Append);
  const Position saved = in.exec.textPointer;
  TextReader text(in, IsUtf8Text(in));
  while (ReadTextLine(in, text)) {
    if (BlankLine(in)) continue;
    if (!program::Tokenize(in)) RaiseError(err::kNoSuchLine);
    if (!IsSoundLine(in, machine::kLineRecord)) RaiseError(err::kSyntax);
    program::InsertLine(in);
  }
  in.exec.textPointer = saved;
}

// A compact file that cannot be taken: the program is cleared (NEW with all
// channels closed) before the error.
[[noreturn]] void RefuseCompact(Interpreter& in, WorkingFileGuard& guard, machine::ErrorCode code) {
  guard.Release();
  program::Scratch(in);
  RaiseError(code);
}

void ReadCompactProgram(Interpreter& in, LoadMode mode, WorkingFileGuard& guard) {
  if (mode == LoadMode::Append) RaiseError(err::kAppendCompact);
  if (mode != LoadMode::Chain) ResetForLoad(in, false);
  const std::uint32_t size = GetByte(in) | static_cast<std::uint32_t>(GetByte(in)) << 8;
  const std::uint32_t start = in.ProgramStart();
  for (std::uint32_t k = 0; k < size; ++k) {
    const std::uint32_t at = start + k;
    if (at + kLoadHeadroom > in.expr.stackPointer) RefuseCompact(in, guard, err::kOutOfMemory);
    in.image.SetByte(static_cast<Position>(at), GetByte(in));
  }
  if (size == 0) RefuseCompact(in, guard, err::kNoEndMark);
  const Position end = static_cast<Position>(start + size - 1);
  if (!IsSoundProgram(in, in.ProgramStart(), end)) RefuseCompact(in, guard, err::kNoEndMark);
  in.SetProgramEnd(end);
  if (mode != LoadMode::Chain) program::ClearVariables(in);
}

}  // namespace

WorkingFileGuard::WorkingFileGuard(Interpreter& in) : in_(in) {
  const platform::Fcb f = WorkingFcb(in);
  std::copy(f.begin(), f.end(), fcb_.begin());
}

WorkingFileGuard::~WorkingFileGuard() {
  Release();
}

void WorkingFileGuard::Release() {
  if (armed_ && in_.devices.disk != nullptr) in_.devices.disk->Abandon(platform::Fcb(fcb_));
  armed_ = false;
}

void PrepareWorkingChannel(Interpreter& in, bool forWriting) {
  SetWorkingByte(in, field::kAccessMode, forWriting ? access::kWrite : access::kRead);
  SetWorkingByte(in, field::kStatus, forWriting ? status::kWriting : status::kReading);
  SetWorkingWord(in, field::kRecordLength, 0);
  SetWorkingByte(in, field::kFileKind, kSequential);
  SetWorkingByte(in, field::kBufferPosition, forWriting ? 0 : kBlockBytes);
}

void OpenProgramFile(Interpreter& in) {
  FileName name = ParseFileName(in, ' ');
  ApplyDefaultExtension(name);
  SetWorkingFileName(in, name);
  PrepareWorkingChannel(in, false);
  if (Disk(in).Open(WorkingFcb(in)) != platform::dos::kOk) RaiseError(err::kCantRead);
}

void ReadProgramFile(Interpreter& in, LoadMode mode, WorkingFileGuard& guard) {
  const std::uint8_t first = GetByte(in);
  if (first == kCompactMark) {
    ReadCompactProgram(in, mode, guard);
  } else {
    ReadTextProgram(in, mode);
  }
  guard.Done();
  const std::uint8_t closed = Disk(in).Close(WorkingFcb(in));
  if (closed != platform::dos::kOk) exec::DosFailureReport(in, closed);
}

void LoadProgramFile(Interpreter& in, LoadMode mode) {
  OpenProgramFile(in);
  WorkingFileGuard guard(in);
  ReadProgramFile(in, mode, guard);
  if (mode == LoadMode::Chain) return;
  program::Clear(in);
  if (mode != LoadMode::Xeq) program::ReturnToReady(in);
  // RUN from the first line, entered as a running program would enter it,
  // so that RUN's own new line is not printed a second time.
  if (program::IsEndMarker(in, in.ProgramStart())) RaiseError(err::kEmptyProgram);
  in.exec.directMode = false;
  in.exec.textPointer = static_cast<Position>(in.ProgramStart() - 1);
  exec::RunCommand(in);
}

// GET name
void GetCommand(Interpreter& in) {
  console::NewLine(in);
  LoadProgramFile(in, LoadMode::Get);
}

// APPEND name
void AppendCommand(Interpreter& in) {
  console::NewLine(in);
  LoadProgramFile(in, LoadMode::Append);
}

// XEQ name
void XeqStatement(Interpreter& in) {
  console::NewLine(in);
  LoadProgramFile(in, LoadMode::Xeq);
}

}  // namespace tarn::files
