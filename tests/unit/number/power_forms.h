// base ^ exponent as the interpreter delivers it (number::Power, with its
// working form and memo tables) and by the stored-form steps alone, for the
// tests that hold the one against the other.
#pragma once

#include "number/elementary.h"
#include "number/elementary_steps.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number::testing {

inline Outcome DeliveredPower(const DecimalNumber& a, const DecimalNumber& b) {
  return Attempt([&](DecimalNumber& r) {
    r = a;
    Power(r, b);
  });
}

inline Outcome StoredPower(const DecimalNumber& a, const DecimalNumber& b) {
  return Attempt([&](DecimalNumber& r) {
    r = steps::Power(a, b, [](const DecimalNumber& v) { return steps::NaturalLog(v); });
  });
}

}  // namespace tarn::number::testing
