// Every input that once made the file-layer fuzz target fail, replayed: each
// must finish (the interpreter raising its errors) without a crash, a hang
// or a sanitizer report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/files_fuzz_harness.h"

namespace tarn::files {
namespace {

TEST(FilesFuzzCases, EveryKeptCaseRunsToItsEnd) {
  const std::filesystem::path cases =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" /
      "files_cases";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(cases)) {
    std::ifstream f(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(f)), {});
    SCOPED_TRACE(entry.path().filename().string());
    fuzzing::RunFilesFuzzCase(data.data(), data.size());
    ++count;
  }
  EXPECT_GT(count, 0) << "no cases in " << cases;
}

}  // namespace
}  // namespace tarn::files
