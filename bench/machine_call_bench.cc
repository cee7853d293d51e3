// The cost of CALL: an empty routine (a far return and nothing else), which
// is the overhead of setting up and ending a call, and a routine of nested
// LOOPs, whose items per second are emulated instructions per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "expr/machine_code.h"
#include "machine/interpreter.h"
#include "platform/fake_devices.h"

namespace tarn::expr {
namespace {

constexpr std::uint16_t kCode = 0x2000;

struct Machine {
  platform::FakeConsole console;
  platform::FakeClock clock;
  machine::Interpreter in{machine::Devices{&console, nullptr, &clock, nullptr}};

  explicit Machine(const std::vector<std::uint8_t>& code) {
    in.SetConfigWord(machine::cfg::kProgramStart, machine::kDeliveredProgramStart);
    in.options.callLimit = 0;
    for (std::size_t k = 0; k < code.size(); ++k) {
      in.memory.Write(kCode, static_cast<std::uint16_t>(k), code[k]);
    }
  }
};

void BM_EmptyCall(benchmark::State& state) {
  Machine m({0xCB});  // retf
  for (auto _ : state) benchmark::DoNotOptimize(CallMachineCode(m.in, kCode, 1, 2));
}
BENCHMARK(BM_EmptyCall);

// dx = 100; outer: cx = 0; inner: loop inner; dec dx; jnz outer; retf:
// 100 x 65536 LOOPs and 301 other instructions.
void BM_EmulatedInstructions(benchmark::State& state) {
  Machine m({0xBA, 0x64, 0x00, 0xB9, 0x00, 0x00, 0xE2, 0xFE, 0x4A, 0x75, 0xF8, 0xCB});
  constexpr std::int64_t kInstructions = 100 * 65536 + 1 + 3 * 100 + 1;
  for (auto _ : state) benchmark::DoNotOptimize(CallMachineCode(m.in, kCode, 0, 0));
  state.SetItemsProcessed(state.iterations() * kInstructions);
}
BENCHMARK(BM_EmulatedInstructions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarn::expr

BENCHMARK_MAIN();
