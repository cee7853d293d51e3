// libFuzzer target for the file layer: LoadProgramFile and READ # on
// arbitrary file contents (see files_fuzz_harness.h for the case layout).
//
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTARN_FUZZ=ON
//   cmake --build build-fuzz --target files_fuzz12
//   build-fuzz/tests/fuzz/files_fuzz12 tests/fuzz/files_cases
//
// Every input that once made it fail is kept in files_cases/, which the
// unit test files_fuzz_cases_test.cc replays in both builds.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/files_fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarn::files::fuzzing::RunFilesFuzzCase(data, size);
  return 0;
}
