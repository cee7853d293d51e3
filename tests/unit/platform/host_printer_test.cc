/*
 * Drives the host printer through real files and a real shell command, and checks the host clock
 * against the C library. A printer test works in a temporary directory of its own, sends its text
 * one byte at a time and reads the outcome back as raw bytes. Output is looked at only after a
 * flush or after the printer object is destroyed, since before that it may still be on its way.
 */
#include "platform/host_printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/host_clock.h"

namespace tarn::platform {
namespace {

std::string Read(const std::filesystem::path& p) {
  // Binary mode keeps CR LF and bytes above 7Fh as they were written; a file that cannot be opened
  // reads as an empty string.
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class HostPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep parallel runs and neighbouring tests out of each
    // other's files.
    dir_ = std::filesystem::temp_directory_path() /
           ("tarn-printer-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

void Print(PrinterDevice& p, std::string_view text) {
  for (const char c : text) p.Write(static_cast<std::uint8_t>(c));
}

TEST_F(HostPrinterTest, AppendsToTheFileAndOpensItOnlyWhenPrinting) {
  const auto file = dir_ / "PRINTER.TXT";
  // Opened and closed with nothing printed, the printer must leave no file behind.
  OpenHostPrinter(file.string(), "").reset();
  EXPECT_FALSE(std::filesystem::exists(file));
  {
    auto printer = OpenHostPrinter(file.string(), "");
    Print(*printer, "ONE\r\n\xb0");
    printer->Flush();
    EXPECT_EQ(Read(file), "ONE\r\n\xb0");
  }
  auto again = OpenHostPrinter(file.string(), "");
  Print(*again, "TWO");
  again.reset();
  EXPECT_EQ(Read(file), "ONE\r\n\xb0TWO");
}

TEST_F(HostPrinterTest, FeedsACommand) {
  const auto file = dir_ / "out.txt";
  // With a command given, the bytes go to its standard input. The quotes keep the shell from
  // splitting the path.
  auto printer = OpenHostPrinter("unused", "tr a-z A-Z > '" + file.string() + "'");
  Print(*printer, "lprint\r\n");
  printer.reset();  // the command has ended when the printer is closed
  EXPECT_EQ(Read(file), "LPRINT\r\n");
}

TEST_F(HostPrinterTest, AnUnwritablePrinterDropsTheBytes) {
  auto printer = OpenHostPrinter((dir_ / "no" / "such" / "PRINTER.TXT").string(), "");
  Print(*printer, "lost");
  printer->Flush();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "no"));
}

// The clock agrees with the C library's local time read around it.
TEST(HostClock, ShowsTheLocalTime) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::time_t before = std::time(nullptr);
    const DateTime t = OpenHostClock()->Now();
    const std::time_t after = std::time(nullptr);
    if (before != after) continue;  // a second boundary passed: look again
    std::tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(t.year, local.tm_year + 1900);
    EXPECT_EQ(t.month, local.tm_mon + 1);
    EXPECT_EQ(t.day, local.tm_mday);
    EXPECT_EQ(t.hour, local.tm_hour);
    EXPECT_EQ(t.minute, local.tm_min);
    // tm_sec reaches 60 in a leap second, while the clock is expected to stop at 59.
    EXPECT_EQ(t.second, std::min(local.tm_sec, 59));
    EXPECT_GE(t.hundredths, 0);
    EXPECT_LE(t.hundredths, 99);
    return;
  }
  FAIL() << "the seconds kept changing";
}

}  // namespace
}  // namespace tarn::platform
