// SIN, COS, TAN and ATN (their steps are in elementary_steps.h; SIN's and
// COS's on the working form in sine_steps.h).
#include <type_traits>

#include "number/elementary.h"
#include "number/elementary_steps.h"
#include "number/memo.h"
#include "number/sine_steps.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::kSignOffset;
namespace {

MemoTable<1> sine_table;
MemoTable<1> cosine_table;
MemoTable<1> arctangent_table;

template <typename T>
auto SineSteps(const T& x) {
  if constexpr (std::is_same_v<T, work::Work>) {
    return work::SineNumber(x);
  } else {
    return steps::Sine(x);
  }
}
template <typename T>
auto CosineSteps(const T& x) {
  if constexpr (std::is_same_v<T, work::Work>) {
    return work::CosineNumber(x);
  } else {
    return steps::Cosine(x);
  }
}

DecimalNumber SineOf(const DecimalNumber& x) {
  return Memoised(sine_table, x, [](const auto& v) { return SineSteps(v); });
}

DecimalNumber CosineOf(const DecimalNumber& x) {
  return Memoised(cosine_table, x, [](const auto& v) { return CosineSteps(v); });
}

}  // namespace

void Sin(DecimalNumber& x) {
  x = SineOf(x);
}

void Cos(DecimalNumber& x) {
  x = CosineOf(x);
}

void Tan(DecimalNumber& x) {
  const DecimalNumber cosine = CosineOf(x);
  const DecimalNumber sine = SineOf(x);
  DecimalNumber result;
  DecimalDivide(sine, cosine, result);
  x = result;
}

void Atn(DecimalNumber& x) {
  x = Memoised(arctangent_table, x, [](const auto& v) { return steps::Arctangent(v); });
}

}  // namespace tarn::number
