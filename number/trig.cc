// SIN, COS, TAN and ATN (their steps are in elementary_steps.h; SIN's and
// COS's on the working form in sine_steps.h).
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

// The steps on either form: the working form's end in the stored form.
DecimalNumber SineSteps(const DecimalNumber& x) {
  return steps::Sine(x);
}
DecimalNumber SineSteps(const work::Work& x) {
  return work::SineNumber(x);
}
DecimalNumber CosineSteps(const DecimalNumber& x) {
  return steps::Cosine(x);
}
DecimalNumber CosineSteps(const work::Work& x) {
  return work::CosineNumber(x);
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
