// The host disk: FCB services over a scratch folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/dos_files.h"
#include "platform/replacement_files.h"
#include "tests/unit/files/test_support.h"

namespace tarn::platform {
namespace {

using files::testing::MakeFcb;
using files::testing::ScratchFolder;
using FcbBytes = std::array<std::uint8_t, fcb::kBytes>;
using Buffer = std::array<std::uint8_t, kRecordBytes>;

// Each test gets a disk of its own, with two scratch folders as drives C and D and C as the
// current drive. Drive numbers in an FCB count from 1 for A, with 0 for the current drive.
class HostDiskTest : public ::testing::Test {
 protected:
  HostDiskTest() : disk_(OpenHostDisk('C', {{'C', folder_.path()}, {'D', other_.path()}})) {}

  static Buffer Filled(std::uint8_t b) {
    Buffer buffer;
    buffer.fill(b);
    return buffer;
  }
  // The block number is stored low byte first; a block is 128 records, so the record position is
  // block * 128 + current record.
  static std::uint16_t Block(const FcbBytes& f) {
    return static_cast<std::uint16_t>(f[fcb::kCurrentBlock] | f[fcb::kCurrentBlock + 1] << 8);
  }

  // Both folders stand before disk_ because members are built in this order and the constructor
  // passes their paths to OpenHostDisk. They are destroyed in reverse, so the disk goes while its
  // folders still exist.
  ScratchFolder folder_;
  ScratchFolder other_;
  std::unique_ptr<DiskSystem> disk_;
};

// Create fills in the drive and the record size in the caller's FCB, and each sequential write
// moves the current record and the size on: two records of 128 bytes make 256. Close ends the use
// of the FCB, so a second Close fails.
TEST_F(HostDiskTest, CreateWritesWholeRecordsUnderTheUpperCaseName) {
  FcbBytes f = MakeFcb(0, "data    txt");
  ASSERT_EQ(disk_->Create(f), dos::kOk);
  EXPECT_EQ(f[fcb::kDrive], 3) << "drive 0 becomes the current drive C";
  EXPECT_EQ(f[fcb::kRecordSize], 128);
  Buffer a = Filled('A'), b = Filled('B');
  EXPECT_EQ(disk_->SequentialWrite(f, a), dos::kOk);
  EXPECT_EQ(disk_->SequentialWrite(f, b), dos::kOk);
  EXPECT_EQ(f[fcb::kCurrentRecord], 2);
  EXPECT_EQ(FileSizeField(f), 256u);
  EXPECT_EQ(disk_->Close(f), dos::kOk);
  EXPECT_EQ(folder_.Read("DATA.TXT"), std::string(128, 'A') + std::string(128, 'B'));
  EXPECT_EQ(disk_->Close(f), dos::kFailed) << "closing twice";
}

// 130 bytes are one full record and 2 bytes more. The second read returns those 2, clears the
// other 126 and still advances; the third finds nothing and leaves the position at 2.
TEST_F(HostDiskTest, OpenMatchesWithoutCaseAndCompletesAPartialRecord) {
  folder_.Write("prog.bas", std::string(130, 'x'));
  FcbBytes f = MakeFcb(0, "PROG    BAS");
  ASSERT_EQ(disk_->Open(f), dos::kOk);
  EXPECT_EQ(FileSizeField(f), 130u);
  Buffer buffer{};
  EXPECT_EQ(disk_->SequentialRead(f, buffer), dos::kOk);
  EXPECT_EQ(disk_->SequentialRead(f, buffer), dos::kPartialRecord);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(buffer[1], 'x');
  EXPECT_TRUE(std::all_of(buffer.begin() + 2, buffer.end(), [](std::uint8_t c) { return c == 0; }));
  EXPECT_EQ(f[fcb::kCurrentRecord], 2);
  EXPECT_EQ(disk_->SequentialRead(f, buffer), dos::kNoData);
  EXPECT_EQ(f[fcb::kCurrentRecord], 2) << "no data: the position stays";
  EXPECT_EQ(disk_->Close(f), dos::kOk);
}

// Record 300 is block 2, record 44, as 2 * 128 + 44 = 300. Writing it extends the file to 301
// records, and the records before it, never written, read as zeros.
TEST_F(HostDiskTest, RandomTransfersSetThePositionAndDoNotAdvance) {
  FcbBytes f = MakeFcb(0, "R       DAT");
  ASSERT_EQ(disk_->Create(f), dos::kOk);
  SetRandomRecordField(f, 300);
  Buffer z = Filled('z');
  EXPECT_EQ(disk_->RandomWrite(f, z), dos::kOk);
  EXPECT_EQ(RandomRecord(f), 300u);
  EXPECT_EQ(Block(f), 2);
  EXPECT_EQ(f[fcb::kCurrentRecord], 300 - 256);
  EXPECT_EQ(FileSizeField(f), 301u * 128);
  SetRandomRecordField(f, 5);
  Buffer buffer = Filled(0xEE);
  EXPECT_EQ(disk_->RandomRead(f, buffer), dos::kOk) << "a gap reads as zeros";
  EXPECT_EQ(buffer[0], 0);
  SetRandomRecordField(f, 301);
  EXPECT_EQ(disk_->RandomRead(f, buffer), dos::kNoData);
  // 24h from the current position, 23h from the size.
  SetRandomRecordField(f, 0);
  // The random field was cleared, so 301 can come only from the current position. The read past
  // the end has set that to block 2, record 45, though it returned no data.
  SetRandomRecord(f);
  EXPECT_EQ(RandomRecord(f), 301u);
  SetRandomRecordField(f, 0);
  EXPECT_EQ(disk_->FileSize(f), dos::kOk);
  EXPECT_EQ(RandomRecord(f), 301u);
  EXPECT_EQ(disk_->Close(f), dos::kOk);
  folder_.Write("ODD", std::string(129, 'q'));
  FcbBytes odd = MakeFcb(0, "ODD        ");
  EXPECT_EQ(disk_->FileSize(odd), dos::kOk) << "by name, without opening";
  // 129 bytes fill one record and start another, so the size in records is rounded up to 2.
  EXPECT_EQ(RandomRecord(odd), 2u);
}

// Left out are a base name of nine characters, an extension of four, a second dot, a leading dot
// and a space. The two spellings of A.BAS count as one entry, and the directory SUB.BAS is not
// listed although its name fits.
TEST_F(HostDiskTest, SearchSeesOnlyShortNamesInNameOrder) {
  for (const char* name : {"b.bas", "A.BAS", "a.bas", "LONGNAME1.BAS", "x.html", "two.dots.x",
                           ".hidden", "c.txt", "my file.bas"}) {
    folder_.Write(name, "1");
  }
  mkdir(folder_.File("SUB.BAS").c_str(), 0755);
  FcbBytes f = MakeFcb(0, "????????BAS");
  DirectoryEntry e;
  std::vector<std::string> seen;
  // SearchNext is given no FCB: it goes on with the search that the last SearchFirst began.
  for (std::uint8_t r = disk_->SearchFirst(f, e); r == dos::kOk; r = disk_->SearchNext(e)) {
    seen.emplace_back(e.name.begin(), e.name.end());
    EXPECT_EQ(e.drive, 3);
  }
  // An entry's name is the 11 bytes of the FCB form, padded with spaces and without the dot.
  EXPECT_EQ(seen, (std::vector<std::string>{"A       BAS", "B       BAS"}));
  FcbBytes all = MakeFcb(0, "???????????");
  EXPECT_EQ(disk_->SearchFirst(all, e), dos::kOk);
  int count = 1;
  while (disk_->SearchNext(e) == dos::kOk) ++count;
  EXPECT_EQ(count, 3);  // A.BAS, B.BAS, C.TXT
  FcbBytes none = MakeFcb(0, "Q??????????");
  EXPECT_EQ(disk_->SearchFirst(none, e), dos::kFailed);
}

// Both files hold five bytes, so the status and length would be alike for either; only the content
// tells which one was opened.
TEST_F(HostDiskTest, TheUpperCaseSpellingWinsWhenTwoHostNamesShareAShortName) {
  folder_.Write("a.bas", "lower");
  folder_.Write("A.BAS", "upper");
  FcbBytes f = MakeFcb(0, "A       BAS");
  ASSERT_EQ(disk_->Open(f), dos::kOk);
  Buffer buffer{};
  EXPECT_EQ(disk_->SequentialRead(f, buffer), dos::kPartialRecord);
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "upper");
  EXPECT_EQ(disk_->Close(f), dos::kOk);
}

// Drive 4 is D and lands in the second folder. Drive 1 is A, which has no folder here, and 27 and
// FFh lie beyond Z; all three must fail in every service tried, not fall back to the current
// drive.
TEST_F(HostDiskTest, DrivesAreFoldersAndAMissingDriveFailsEverything) {
  FcbBytes d = MakeFcb(4, "ON      D  ");
  ASSERT_EQ(disk_->Create(d), dos::kOk);
  EXPECT_EQ(disk_->Close(d), dos::kOk);
  EXPECT_TRUE(other_.Exists("ON.D"));
  EXPECT_FALSE(folder_.Exists("ON.D"));
  DirectoryEntry e;
  for (std::uint8_t drive : {std::uint8_t{1}, std::uint8_t{27}, std::uint8_t{0xFF}}) {
    FcbBytes f = MakeFcb(drive, "X       DAT");
    EXPECT_EQ(disk_->Create(f), dos::kFailed);
    EXPECT_EQ(disk_->Open(f), dos::kFailed);
    EXPECT_EQ(disk_->Delete(f), dos::kFailed);
    EXPECT_EQ(disk_->SearchFirst(f, e), dos::kFailed);
    EXPECT_EQ(disk_->FileSize(f), dos::kFailed);
  }
}

// The names go into the field byte by byte, so each literal must have at least 11 characters.
// Drive 0 selects folder_, and its empty listing at the end shows that a refused call left no file
// behind, not even a temporary one.
TEST_F(HostDiskTest, NamesThatAreNotShortNamesCannotBeOpenedOrCreated) {
  for (const char* name : {"A/B     TXT", "..         ", ".          ", "        BAS",
                           "A B     TXT", "A?      TXT", "A\\B     TXT", "A+B     TXT"}) {
    FcbBytes f{};
    for (int i = 0; i < 11; ++i) f[fcb::kName + i] = static_cast<std::uint8_t>(name[i]);
    EXPECT_EQ(disk_->Create(f), dos::kFailed) << name;
    EXPECT_EQ(disk_->CreateReplacement(f), dos::kFailed) << name;
  }
  EXPECT_TRUE(folder_.Names().empty());
}

// Writes to a replacement stay out of the old file until Close puts the new one in its place.
// Abandon drops the new data and keeps the old file, and a fresh FCB then starts the second
// attempt.
TEST_F(HostDiskTest, AReplacementTakesThePlaceOfTheOldFileOnlyWhenClosed) {
  folder_.Write("prog.bas", "old");
  Buffer n = Filled('n');
  FcbBytes f = MakeFcb(0, "PROG    BAS");
  ASSERT_EQ(disk_->CreateReplacement(f), dos::kOk);
  EXPECT_EQ(disk_->SequentialWrite(f, n), dos::kOk);
  EXPECT_EQ(folder_.Read("prog.bas"), "old");
  disk_->Abandon(f);
  EXPECT_EQ(folder_.Read("prog.bas"), "old");
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"prog.bas"}) << "no temporary file left";
  f = MakeFcb(0, "PROG    BAS");
  ASSERT_EQ(disk_->CreateReplacement(f), dos::kOk);
  EXPECT_EQ(disk_->SequentialWrite(f, n), dos::kOk);
  EXPECT_EQ(disk_->Close(f), dos::kOk);
  EXPECT_EQ(folder_.Read("prog.bas"), std::string(128, 'n')) << "the host spelling is kept";
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"prog.bas"});
}

// The copy still carries the state of an open file after f is closed. If the disk went by the slot
// alone, a write through the copy could land in T.DAT, so the empty T.DAT at the end matters as
// much as the refusals.
TEST_F(HostDiskTest, AStaleCopyOfAnFcbIsRefused) {
  FcbBytes f = MakeFcb(0, "S       DAT");
  ASSERT_EQ(disk_->Create(f), dos::kOk);
  const FcbBytes copy = f;
  EXPECT_EQ(disk_->Close(f), dos::kOk);
  FcbBytes g = MakeFcb(0, "T       DAT");
  ASSERT_EQ(disk_->Create(g), dos::kOk);  // may reuse the slot
  FcbBytes stale = copy;
  Buffer b = Filled('b');
  EXPECT_NE(disk_->SequentialWrite(stale, b), dos::kOk);
  EXPECT_EQ(disk_->Close(stale), dos::kFailed);
  EXPECT_EQ(disk_->Close(g), dos::kOk);
  EXPECT_EQ(folder_.Read("T.DAT"), "");
}

// The second Delete of B1 fails because nothing matches any more. The pattern then removes both
// a1.dat and A2.DAT, as host names match without regard to case.
TEST_F(HostDiskTest, DeleteTakesWildcardsAndReportsWhetherAnythingWent) {
  for (const char* name : {"a1.dat", "A2.DAT", "B1.DAT"}) folder_.Write(name, "1");
  FcbBytes one = MakeFcb(0, "B1      DAT");
  EXPECT_EQ(disk_->Delete(one), dos::kOk);
  EXPECT_EQ(disk_->Delete(one), dos::kFailed);
  FcbBytes pattern = MakeFcb(0, "A?      DAT");
  EXPECT_EQ(disk_->Delete(pattern), dos::kOk);
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(HostDiskTest, WritesAndCreationsTheHostRefusesFail) {
  // /proc/self/status can be read but not written, and nothing can be
  // created in /proc/self, even by root.
  std::unique_ptr<DiskSystem> proc = OpenHostDisk('C', {{'P', "/proc/self"}});
  // Drive 16 is P, the only drive of this disk; STATUS finds the lower-case host name.
  FcbBytes f = MakeFcb(16, "STATUS     ");
  ASSERT_EQ(proc->Open(f), dos::kOk);
  Buffer buffer{};
  const std::uint8_t read = proc->SequentialRead(f, buffer);
  EXPECT_TRUE(read == dos::kOk || read == dos::kPartialRecord);
  const std::uint8_t write = proc->SequentialWrite(f, buffer);
  EXPECT_TRUE(write == dos::kAccessDenied || write == dos::kWriteFault) << int{write};
  // A refused write does not spoil the FCB: the file can still be closed.
  EXPECT_EQ(proc->Close(f), dos::kOk);
  FcbBytes n = MakeFcb(16, "NEW     DAT");
  EXPECT_EQ(proc->Create(n), dos::kFailed);
  EXPECT_EQ(proc->CreateReplacement(n), dos::kAccessDenied);
}

// Only names of the temporary form are taken for leftovers of a process.
TEST(ReplacementFiles, TheWriterOfATemporaryName) {
  // A writer of 0 means the name is not a temporary one. Both numbers must be present and all
  // digits, the process number must not be 0, and one too large for a pid_t, as 99999999999, is
  // refused.
  const struct {
    const char* name;
    pid_t writer;
  } cases[] = {
      {".tarn-1234-1.tmp", 1234},     {".tarn-7-4294967295.tmp", 7},
      {".tarn-1234-.tmp", 0},         {".tarn--1.tmp", 0},
      {".tarn-0-1.tmp", 0},           {".tarn-12x4-1.tmp", 0},
      {".tarn-1234-1.tmp~", 0},       {"tarn-1234-1.tmp", 0},
      {".tarn-99999999999-1.tmp", 0}, {"PROG.BAS", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplacementWriter(c.name), c.writer) << c.name;
  // The name built for a process must give that process back. With an empty folder the path has
  // one character before the name, which substr(1) takes off.
  EXPECT_EQ(ReplacementWriter(ReplacementPath("", 4321, 9).substr(1)), 4321);
}

}  // namespace
}  // namespace tarn::platform
