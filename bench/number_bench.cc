// Cost of the decimal operations in this build, and of the same operations on
// double for comparison.  Each iteration performs one operation on operands
// taken in turn from a table of seeded random values of ordinary size, so the
// time per iteration is the time per operation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "number/convert.h"
#include "number/decimal.h"
#include "number/elementary.h"
#include "number/work_arith.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kDigits;
using machine::PrintFormat;
namespace {

constexpr std::size_t kTable = 1024;  // a power of two

struct Operands {
  std::vector<DecimalNumber> a, b;
  std::vector<double> da, db;
  std::vector<std::string> text;  // the texts of a
};

// Random numbers of 1..n digits with decimal exponents in [low, high), signed
// if asked: kOrdinary for the arithmetic, kSmall (below 10) for EXP and SIN.
enum class Range { kOrdinary, kSmall };
const Operands& Table(bool signed_values, Range range = Range::kOrdinary) {
  static Operands tables[2][2];
  Operands& t = tables[signed_values ? 1 : 0][range == Range::kSmall ? 1 : 0];
  if (!t.a.empty()) return t;
  std::mt19937_64 rng(signed_values ? 7 : 8);
  const int low = range == Range::kSmall ? -3 : -6;
  const int high = range == Range::kSmall ? 1 : 7;
  auto one = [&](std::vector<DecimalNumber>& xs, std::vector<double>& ds, bool keep_text) {
    std::string s = signed_values && rng() % 2 ? "-" : "";
    const int digits = 1 + static_cast<int>(rng() % kDigits);
    for (int i = 0; i < digits; ++i) {
      s += static_cast<char>('0' + (i == 0 ? 1 + rng() % 9 : rng() % 10));
    }
    const int magnitude = low + static_cast<int>(rng() % static_cast<unsigned>(high - low));
    s += "E" + std::to_string(magnitude - digits);
    const ParseResult r = ParseNumber(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    xs.push_back(r.value);
    ds.push_back(std::strtod(s.c_str(), nullptr));
    if (keep_text) t.text.push_back(s);
  };
  for (std::size_t i = 0; i < kTable; ++i) {
    one(t.a, t.da, true);
    one(t.b, t.db, false);
  }
  return t;
}

template <void (*Op)(const DecimalNumber&, const DecimalNumber&, DecimalNumber&)>
void BM_Decimal(benchmark::State& state) {
  const Operands& t = Table(true);
  std::size_t i = 0;
  DecimalNumber r;
  for (auto _ : state) {
    Op(t.a[i], t.b[i], r);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & (kTable - 1);
  }
}

void DoubleAdd(double a, double b, double& r) {
  r = a + b;
}
void DoubleSubtract(double a, double b, double& r) {
  r = a - b;
}
void DoubleMultiply(double a, double b, double& r) {
  r = a * b;
}
void DoubleDivide(double a, double b, double& r) {
  r = a / b;
}

template <void (*Op)(double, double, double&)>
void BM_Double(benchmark::State& state) {
  const Operands& t = Table(true);
  std::size_t i = 0;
  double r;
  for (auto _ : state) {
    Op(t.da[i], t.db[i], r);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & (kTable - 1);
  }
}

// One product and one quotient per iteration, each waiting for the one
// before: the latency of the operations rather than their throughput.
void BM_DecimalChain(benchmark::State& state) {
  const Operands& t = Table(true);
  std::size_t i = 0;
  DecimalNumber r = machine::One();
  for (auto _ : state) {
    DecimalMultiply(r, t.b[i], r);
    DecimalDivide(r, t.b[i], r);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & (kTable - 1);
  }
}

void BM_DoubleChain(benchmark::State& state) {
  const Operands& t = Table(true);
  std::size_t i = 0;
  double r = 1;
  for (auto _ : state) {
    r = r * t.db[i];
    r = r / t.db[i];
    benchmark::DoNotOptimize(r);
    i = (i + 1) & (kTable - 1);
  }
}

// An operation and its inverse of the working form per iteration, each
// waiting for the one before, with operands of every size against a value
// near 1: the latency of the alignment and rounding inside the functions'
// chains (a product and a quotient as multiply_divide_chain/decimal on the
// stored form).
using WorkOperation = work::Work (*)(const work::Work&, const work::Work&);
template <WorkOperation Op, WorkOperation Inverse, bool kSecondOperands>
void BM_WorkChain(benchmark::State& state) {
  const Operands& t = Table(true);
  std::vector<work::Work> ws;
  for (const DecimalNumber& x : kSecondOperands ? t.b : t.a) ws.push_back(work::FromDecimal(x));
  std::size_t i = 0;
  work::Work r = work::FromDecimal(machine::One());
  for (auto _ : state) {
    r = Inverse(Op(r, ws[i]), ws[i]);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & (kTable - 1);
  }
}

void BM_DecimalCompare(benchmark::State& state) {
  const Operands& t = Table(true);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecimalCompare(t.a[i], t.b[i]));
    i = (i + 1) & (kTable - 1);
  }
}

// A counter as a counting loop runs it: 1, 2, 3, ... up to 10^7, then from 1
// again, each step a small integer added to an integer in one dependent
// chain, through every number of digits.
template <typename T>
class Count {
 public:
  T& Next() {
    if (count_++ == 10000000) {
      count_ = 1;
      k_ = T{};
    }
    Step(k_);
    return k_;
  }

 private:
  static void Step(DecimalNumber& k) { DecimalAdd(k, machine::One(), k); }
  static void Step(double& k) { k = k + 1; }
  T k_{};
  int count_ = 0;
};

// The counter's step, as NEXT and K = K + 1 take it.
void BM_CounterStep(benchmark::State& state) {
  Count<DecimalNumber> k;
  for (auto _ : state) benchmark::DoNotOptimize(k.Next());
}

void BM_DoubleCounterStep(benchmark::State& state) {
  Count<double> k;
  for (auto _ : state) benchmark::DoNotOptimize(k.Next());
}

// Counters of 1 to 5 digits against a limit, as NEXT and IF K < n test them:
// operands of the same sign, mostly "not greater".
void BM_CounterCompare(benchmark::State& state) {
  std::vector<DecimalNumber> ks;
  DecimalNumber k;
  const DecimalNumber step = WordToDecimal(97);
  for (std::size_t i = 0; i < kTable; ++i) {
    DecimalAdd(k, step, k);
    ks.push_back(k);
  }
  const DecimalNumber limit = WordToDecimal(65535);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecimalCompare(ks[i], limit));
    i = (i + 1) & (kTable - 1);
  }
}

void BM_DoubleCompare(benchmark::State& state) {
  const Operands& t = Table(true);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.da[i] > t.db[i]);
    benchmark::DoNotOptimize(t.da[i] == t.db[i]);
    i = (i + 1) & (kTable - 1);
  }
}

// Words 0..65535 and back: the integer arguments of the statements and
// functions.
void BM_ToWord(benchmark::State& state) {
  std::vector<DecimalNumber> xs;
  std::mt19937_64 rng(9);
  for (std::size_t i = 0; i < kTable; ++i) {
    DecimalNumber x = WordToDecimal(static_cast<std::uint16_t>(rng() >> (48 + rng() % 16)));
    xs.push_back(x);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecimalToWord(xs[i]));
    i = (i + 1) & (kTable - 1);
  }
}

void BM_FromWord(benchmark::State& state) {
  std::vector<std::uint16_t> ws;
  std::mt19937_64 rng(9);
  for (std::size_t i = 0; i < kTable; ++i) {
    ws.push_back(static_cast<std::uint16_t>(rng() >> (48 + rng() % 16)));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(WordToDecimal(ws[i]));
    i = (i + 1) & (kTable - 1);
  }
}

void BM_DoubleToWord(benchmark::State& state) {
  const Operands& t = Table(false);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(static_cast<std::uint16_t>(static_cast<std::int64_t>(t.da[i])));
    i = (i + 1) & (kTable - 1);
  }
}

void BM_ParseNumber(benchmark::State& state) {
  const Operands& t = Table(true);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& s = t.text[i];
    benchmark::DoNotOptimize(
        ParseNumber(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
    i = (i + 1) & (kTable - 1);
  }
}

void BM_DoubleStrtod(benchmark::State& state) {
  const Operands& t = Table(true);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtod(t.text[i].c_str(), nullptr));
    i = (i + 1) & (kTable - 1);
  }
}

void BM_FormatNumberFree(benchmark::State& state) {
  const Operands& t = Table(true);
  std::size_t i = 0;
  char out[32];
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatNumber(t.a[i], PrintFormat{}, out));
    benchmark::ClobberMemory();
    i = (i + 1) & (kTable - 1);
  }
}

void BM_DoubleSnprintf(benchmark::State& state) {
  const Operands& t = Table(true);
  std::size_t i = 0;
  char out[32];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%.*g", kDigits, t.da[i]));
    benchmark::ClobberMemory();
    i = (i + 1) & (kTable - 1);
  }
}

template <void (*F)(DecimalNumber&), Range kRange = Range::kOrdinary>
void BM_Function(benchmark::State& state) {
  const Operands& t = Table(false, kRange);  // positive arguments for SQR and LOG
  std::size_t i = 0;
  for (auto _ : state) {
    DecimalNumber x = t.a[i];
    F(x);
    benchmark::DoNotOptimize(x);
    i = (i + 1) & (kTable - 1);
  }
}

template <double (*F)(double), Range kRange = Range::kOrdinary>
void BM_DoubleFunction(benchmark::State& state) {
  const Operands& t = Table(false, kRange);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(t.da[i]));
    i = (i + 1) & (kTable - 1);
  }
}

template <std::uint16_t kExponent>
void BM_Power(benchmark::State& state) {
  const Operands& t = Table(false);
  const DecimalNumber exponent = WordToDecimal(kExponent);
  std::size_t i = 0;
  for (auto _ : state) {
    DecimalNumber x = t.a[i];
    Power(x, exponent);
    benchmark::DoNotOptimize(x);
    i = (i + 1) & (kTable - 1);
  }
}

// K ^ 2 and then LOG(K), as a program that takes both of one value: the
// logarithm of the base is needed by both.
void BM_SquareThenLog(benchmark::State& state) {
  const Operands& t = Table(false);
  const DecimalNumber two = WordToDecimal(2);
  std::size_t i = 0;
  for (auto _ : state) {
    DecimalNumber square = t.a[i];
    Power(square, two);
    DecimalNumber log = t.a[i];
    Log(log);
    benchmark::DoNotOptimize(square);
    benchmark::DoNotOptimize(log);
    i = (i + 1) & (kTable - 1);
  }
}

void BM_DoubleSquareThenLog(benchmark::State& state) {
  const Operands& t = Table(false);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::pow(t.da[i], 2.0));
    benchmark::DoNotOptimize(std::log(t.da[i]));
    i = (i + 1) & (kTable - 1);
  }
}

template <int kExponent>
void BM_DoublePow(benchmark::State& state) {
  const Operands& t = Table(false);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::pow(t.da[i], double{kExponent}));
    i = (i + 1) & (kTable - 1);
  }
}

// One pass of a loop that takes K = K + 1, K ^ 2, LOG(K) and SIN(K) for
// K = 1, 2, 3, ... (up to 10^7, then from 1 again): the number work of such
// a program's iteration, with every argument new to the functions' tables
// but the logarithm, which the power and LOG share.
void BM_CountingLoop(benchmark::State& state) {
  const DecimalNumber one = machine::One();
  const DecimalNumber two = WordToDecimal(2);
  DecimalNumber k;
  int count = 0;
  for (auto _ : state) {
    if (count++ == 10000000) {
      count = 1;
      k = DecimalNumber{};
    }
    DecimalAdd(k, one, k);
    DecimalNumber square = k;
    Power(square, two);
    DecimalNumber log = k;
    Log(log);
    DecimalNumber sine = k;
    Sin(sine);
    benchmark::DoNotOptimize(square);
    benchmark::DoNotOptimize(log);
    benchmark::DoNotOptimize(sine);
  }
}

void BM_DoubleCountingLoop(benchmark::State& state) {
  double k = 0;
  int count = 0;
  for (auto _ : state) {
    if (count++ == 10000000) {
      count = 1;
      k = 0;
    }
    k = k + 1;
    benchmark::DoNotOptimize(std::pow(k, 2.0));
    benchmark::DoNotOptimize(std::log(k));
    benchmark::DoNotOptimize(std::sin(k));
  }
}

// F(K) for K = 1, 2, 3, ... (up to 10^7, then from 1 again): whole
// arguments far above 2 pi, each new to the function's table of recent
// results, as a counting loop takes them.
template <void (*F)(DecimalNumber&)>
void BM_FunctionOfCount(benchmark::State& state) {
  Count<DecimalNumber> k;
  for (auto _ : state) {
    DecimalNumber x = k.Next();
    F(x);
    benchmark::DoNotOptimize(x);
  }
}

template <double (*F)(double)>
void BM_DoubleFunctionOfCount(benchmark::State& state) {
  Count<double> k;
  for (auto _ : state) benchmark::DoNotOptimize(F(k.Next()));
}

double HostSqrt(double v) {
  return std::sqrt(v);
}
double HostSin(double v) {
  return std::sin(v);
}
double HostCos(double v) {
  return std::cos(v);
}
double HostTan(double v) {
  return std::tan(v);
}
double HostAtan(double v) {
  return std::atan(v);
}
double HostLog10(double v) {
  return std::log10(v);
}
double HostLog(double v) {
  return std::log(v);
}
double HostExp(double v) {
  return std::exp(v);
}

BENCHMARK(BM_Decimal<DecimalAdd>)->Name("add/decimal");
BENCHMARK(BM_Double<DoubleAdd>)->Name("add/double");
BENCHMARK(BM_Decimal<DecimalSubtract>)->Name("subtract/decimal");
BENCHMARK(BM_Double<DoubleSubtract>)->Name("subtract/double");
BENCHMARK(BM_Decimal<DecimalMultiply>)->Name("multiply/decimal");
BENCHMARK(BM_Double<DoubleMultiply>)->Name("multiply/double");
BENCHMARK(BM_Decimal<DecimalDivide>)->Name("divide/decimal");
BENCHMARK(BM_Double<DoubleDivide>)->Name("divide/double");
BENCHMARK(BM_DecimalChain)->Name("multiply_divide_chain/decimal");
BENCHMARK(BM_DoubleChain)->Name("multiply_divide_chain/double");
BENCHMARK(BM_WorkChain<work::Add, work::Subtract, false>)->Name("add_subtract_chain/working");
BENCHMARK(BM_WorkChain<work::Multiply, work::Divide, true>)->Name("multiply_divide_chain/working");
BENCHMARK(BM_DecimalCompare)->Name("compare/decimal");
BENCHMARK(BM_DoubleCompare)->Name("compare/double");
BENCHMARK(BM_CounterStep)->Name("counter_step/decimal");
BENCHMARK(BM_DoubleCounterStep)->Name("counter_step/double");
BENCHMARK(BM_CounterCompare)->Name("counter_compare/decimal");
BENCHMARK(BM_ToWord)->Name("to_word/decimal");
BENCHMARK(BM_FromWord)->Name("from_word/decimal");
BENCHMARK(BM_DoubleToWord)->Name("to_word/double");
BENCHMARK(BM_ParseNumber)->Name("parse/decimal");
BENCHMARK(BM_DoubleStrtod)->Name("parse/double_strtod");
BENCHMARK(BM_FormatNumberFree)->Name("format_free/decimal");
BENCHMARK(BM_DoubleSnprintf)->Name("format_free/double_snprintf");
BENCHMARK(BM_Function<Sqr>)->Name("sqr/decimal");
BENCHMARK(BM_DoubleFunction<HostSqrt>)->Name("sqr/double");
BENCHMARK(BM_Function<Sin, Range::kSmall>)->Name("sin/decimal");
BENCHMARK(BM_DoubleFunction<HostSin, Range::kSmall>)->Name("sin/double");
BENCHMARK(BM_FunctionOfCount<Sin>)->Name("sin_of_count/decimal");
BENCHMARK(BM_DoubleFunctionOfCount<HostSin>)->Name("sin_of_count/double");
BENCHMARK(BM_Function<Cos, Range::kSmall>)->Name("cos/decimal");
BENCHMARK(BM_DoubleFunction<HostCos, Range::kSmall>)->Name("cos/double");
BENCHMARK(BM_Function<Tan, Range::kSmall>)->Name("tan/decimal");
BENCHMARK(BM_DoubleFunction<HostTan, Range::kSmall>)->Name("tan/double");
BENCHMARK(BM_Function<Atn>)->Name("atn/decimal");
BENCHMARK(BM_DoubleFunction<HostAtan>)->Name("atn/double");
BENCHMARK(BM_Function<Exp, Range::kSmall>)->Name("exp/decimal");
BENCHMARK(BM_DoubleFunction<HostExp, Range::kSmall>)->Name("exp/double");
BENCHMARK(BM_Function<Log>)->Name("log/decimal");
BENCHMARK(BM_DoubleFunction<HostLog>)->Name("log/double");
BENCHMARK(BM_Function<Log10>)->Name("log10/decimal");
BENCHMARK(BM_DoubleFunction<HostLog10>)->Name("log10/double");
BENCHMARK(BM_Power<3>)->Name("power/decimal");
BENCHMARK(BM_DoublePow<3>)->Name("power/double");
BENCHMARK(BM_Power<2>)->Name("square/decimal");
BENCHMARK(BM_DoublePow<2>)->Name("square/double");
BENCHMARK(BM_SquareThenLog)->Name("square_then_log/decimal");
BENCHMARK(BM_DoubleSquareThenLog)->Name("square_then_log/double");
BENCHMARK(BM_CountingLoop)->Name("counting_loop/decimal");
BENCHMARK(BM_DoubleCountingLoop)->Name("counting_loop/double");

}  // namespace
}  // namespace tarn::number

BENCHMARK_MAIN();
