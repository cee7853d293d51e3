// LOAD: a machine-code file loaded as an overlay into DOS memory, for CALL.
//
// The file is NAME.EXE whatever extension is written.  Its header decides
// the size of the block, (pages + 1) x 32 paragraphs, which DOS hands out
// above the data segment; blocks are never given back.  The overlay load
// then works as DOS's does:
//
//   header word  meaning
//   00h          "MZ": an EXE image (a file without it is copied as it stands)
//   02h          bytes used in the last 512-byte page (0: the whole page)
//   04h          512-byte pages in the file, the header included
//   06h          entries in the relocation table
//   08h          size of the header in paragraphs
//   18h          file offset of the relocation table: offset, segment pairs
//
// The load module (the file after its header) goes to the block's start,
// and every word that the table names gets the block's segment added.
#include <algorithm>
#include <array>
#include <vector>

#include "console/terminal.h"
#include "expr/variables.h"
#include "files/channel_io.h"
#include "files/file_name.h"
#include "files/program_files.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/decimal.h"

namespace tarn::files {

using machine::RaiseError;
using machine::SkipIfComma;
namespace err = machine::err;

namespace {

namespace dos = platform::dos;

constexpr std::uint32_t kParagraphBytes = 16;
constexpr std::uint32_t kPageBytes = 512;
constexpr std::size_t kHeaderBytes = 32;
// DOS memory for LOAD ends where the shadow screen of a terminal without
// cursor addressing begins.
constexpr std::uint32_t kLastFreeParagraph = console::kScreenImageSegment;

std::uint16_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  if (at + 1 >= bytes.size()) return 0;
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Reads the file the working FCB names, at most `limit` bytes; false when
// a read fails.  A short last record counts only up to the file's size.
bool ReadFile(Interpreter& in, std::uint32_t limit, std::vector<std::uint8_t>& bytes) {
  platform::DiskSystem& disk = files::Disk(in);
  const platform::Fcb fcb = files::WorkingFcb(in);
  if (disk.Open(fcb) != dos::kOk) RaiseError(err::kCantRead);
  // DOS's open leaves the current record to the caller.
  fcb[platform::fcb::kCurrentRecord] = 0;
  limit = std::min(limit, platform::FileSizeField(fcb));
  bytes.clear();
  std::array<std::uint8_t, platform::kRecordBytes> record;
  bool ok = true;
  while (bytes.size() < limit) {
    const std::uint8_t result = disk.SequentialRead(fcb, record);
    if (result == dos::kNoData) break;
    if (result != dos::kOk && result != dos::kPartialRecord) {
      ok = false;
      break;
    }
    const std::size_t n = std::min<std::size_t>(record.size(), limit - bytes.size());
    bytes.insert(bytes.end(), record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n));
    if (result == dos::kPartialRecord) break;
  }
  disk.Close(fcb);
  return ok;
}

// The overlay load of `file` into the block of `paragraphs` at `segment`.
void LoadImage(Interpreter& in, const std::vector<std::uint8_t>& file, std::uint16_t segment,
               std::uint32_t paragraphs) {
  const std::uint32_t blockBytes = paragraphs * kParagraphBytes;
  std::uint8_t* block = in.memory.SegmentBase(segment);
  const bool exe = file.size() >= 2 && file[0] == 'M' && file[1] == 'Z';
  if (!exe) {
    std::copy_n(file.begin(), std::min<std::size_t>(file.size(), blockBytes), block);
    return;
  }
  const std::uint32_t lastPage = WordAt(file, 0x02);
  std::uint32_t imageEnd = WordAt(file, 0x04) * kPageBytes;
  if (lastPage != 0 && imageEnd >= kPageBytes) imageEnd -= kPageBytes - lastPage;
  const std::uint32_t moduleStart = WordAt(file, 0x08) * kParagraphBytes;
  imageEnd = std::min<std::uint32_t>(imageEnd, static_cast<std::uint32_t>(file.size()));
  if (moduleStart < imageEnd) {
    const std::uint32_t n = std::min(imageEnd - moduleStart, blockBytes);
    std::copy_n(file.begin() + moduleStart, n, block);
  }
  const std::size_t table = WordAt(file, 0x18);
  const std::size_t entries = WordAt(file, 0x06);
  // A table that runs past the end of the file ends there.
  for (std::size_t k = 0; k < entries && table + 4 * k + 3 < file.size(); ++k) {
    const std::uint32_t offset = WordAt(file, table + 4 * k);
    const std::uint32_t at = WordAt(file, table + 4 * k + 2) * kParagraphBytes + offset;
    // A word outside the block is left alone: it would be memory not ours.
    if (at + 1 >= blockBytes) continue;
    const auto word = static_cast<std::uint16_t>((block[at] | block[at + 1] << 8) + segment);
    block[at] = static_cast<std::uint8_t>(word);
    block[at + 1] = static_cast<std::uint8_t>(word >> 8);
  }
}

}  // namespace

// LOAD name [, variable]
void LoadStatement(Interpreter& in) {
  files::ParseFileName(in, ' ');
  // NAME.EXE: the name up to its first blank, any extension replaced.
  std::uint8_t* name = in.image.At(machine::kWorkingChannel + platform::fcb::kName);
  const auto blank = std::find(name, name + 8, ' ');
  std::fill(blank, name + 8, ' ');
  std::copy_n("EXE", 3, name + 8);

  std::vector<std::uint8_t> file;
  if (!ReadFile(in, kHeaderBytes, file)) RaiseError(err::kNoData);
  const std::uint32_t paragraphs = (WordAt(file, 0x04) + 1u) * 32u;
  const std::uint32_t segment = in.machine.freeParagraph;
  if (segment + paragraphs > kLastFreeParagraph) RaiseError(err::kLoadNoMemory);
  in.machine.freeParagraph = static_cast<std::uint16_t>(segment + paragraphs);

  // What the overlay load itself meets is not reported, as on DOS; a failed
  // read leaves what was read.
  ReadFile(in, paragraphs * kParagraphBytes, file);
  LoadImage(in, file, static_cast<std::uint16_t>(segment), paragraphs);

  if (SkipIfComma(in)) {
    const expr::VariableRef target = expr::ReferenceVariable(in);
    if (!target.present) RaiseError(err::kSyntax);
    if (target.isString) RaiseError(err::kStringStatus);
    number::WordToDecimal(static_cast<std::uint16_t>(segment)).Store(in.image.At(target.number));
  }
}

}  // namespace tarn::files
