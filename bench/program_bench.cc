// Cost of the lookups a running program repeats, against the size of the
// program: a GOTO and a GOSUB to the last line, and an assignment to a
// variable created after others of the same first letter.  Each iteration
// executes one stored statement, as the run loop would; the first
// argument is the number of lines, the second the number of variables made
// before the one the statement uses.  The times of a 5000-line program
// (500 variables before) and of a 10-line one (none before) should match.
#include <benchmark/benchmark.h>

#include <string>

#include "exec/run_loop.h"
#include "machine/control_stack.h"
#include "machine/text.h"
#include "program/store.h"
#include "program/tokenizer.h"
#include "tests/support/test_machine.h"

namespace tarn {
namespace {

using platform::Position;

class ProgramMachine : public testing::TestMachine {
 public:
  // Line 1 holds `first`; lines 2 to `lines` hold REM, or `last` the last.
  ProgramMachine(const std::string& first, int lines, const std::string& last = "REM") {
    Store("1 " + first);
    for (int n = 2; n <= lines; ++n) Store(std::to_string(n) + (n == lines ? " " + last : " REM"));
    expr::ResetVariableArea(in);
    machine::ResetControlStack(in);
    in.exec.directMode = false;
    in.exec.statementTerminator = machine::kCR;
  }
  // Runs a direct statement (made variables stay).
  void Direct(const std::string& statement) {
    TypeAndTokenize(statement);
    in.exec.directMode = true;
    in.exec.textPointer = program::RecordText(machine::kLineRecord);
    exec::ExecuteStatement(in);
    in.exec.directMode = false;
  }
  // Executes the statement of line 1.
  void RunFirstLine() {
    in.exec.textPointer = program::RecordText(in.ProgramStart());
    exec::ExecuteStatement(in);
    in.exec.jumped = false;
  }

 private:
  void TypeAndTokenize(const std::string& text) {
    Type(text);
    program::Tokenize(in);
  }
  void Store(const std::string& line) {
    TypeAndTokenize(line);
    program::InsertLine(in);
  }
};

void BM_GotoLastLine(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  ProgramMachine m("GOTO " + std::to_string(lines), lines);
  for (auto _ : state) {
    m.RunFirstLine();
    benchmark::DoNotOptimize(m.in.exec.textPointer);
  }
}
BENCHMARK(BM_GotoLastLine)->Arg(10)->Arg(5000);

void BM_GosubLastLine(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  ProgramMachine m("GOSUB " + std::to_string(lines), lines);
  const Position level = m.in.expr.stackPointer;
  for (auto _ : state) {
    m.RunFirstLine();
    m.in.expr.stackPointer = level;  // the frame a RETURN would take
    benchmark::DoNotOptimize(m.in.exec.textPointer);
  }
}
BENCHMARK(BM_GosubLastLine)->Arg(10)->Arg(5000);

// A RETURN to the second statement of the last line, which runs under the
// terminator of the part of the line it is in.
void BM_ReturnIntoLastLine(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  ProgramMachine m("RETURN", lines, "IF 1 THEN GOSUB 1 : REM");
  const Position level = m.in.expr.stackPointer;
  Position back =
      program::RecordText(program::FindExactLine(m.in, static_cast<std::uint16_t>(lines)));
  while (m.in.image.Byte(back) != machine::tok::kColon) ++back;
  ++back;
  for (auto _ : state) {
    const Position f = machine::PushBytes(m.in, machine::frame::kGosubBytes);
    m.in.image.SetByte(f, machine::frame::kGosub);
    m.in.image.SetWord(static_cast<Position>(f + 1), back);
    m.RunFirstLine();
    benchmark::DoNotOptimize(m.in.exec.statementTerminator);
  }
  if (m.in.expr.stackPointer != level) state.SkipWithError("the RETURN left its frame");
}
BENCHMARK(BM_ReturnIntoLastLine)->Arg(10)->Arg(5000);

void BM_VariableAfterOthers(benchmark::State& state) {
  ProgramMachine m("VX=VX+1", static_cast<int>(state.range(0)));
  for (int k = 0; k < state.range(1); ++k) m.Direct("V" + std::to_string(k) + "=1");
  for (auto _ : state) {
    m.RunFirstLine();
  }
}
BENCHMARK(BM_VariableAfterOthers)->Args({10, 0})->Args({5000, 500});

}  // namespace
}  // namespace tarn

BENCHMARK_MAIN();
