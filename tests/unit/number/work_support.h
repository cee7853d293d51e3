// Helpers shared by the tests of the working form: a number from its parts,
// and an operation's outcome on working forms, back in stored form.
#pragma once

#include <cstdint>

#include "number/decimal.h"
#include "number/work.h"
#include "tests/unit/number/test_support.h"

namespace tarn::number::testing {

// The stored form of the working number with mantissa m, exponent e, sign.
inline machine::DecimalNumber FromParts(std::uint64_t m, int e, std::uint8_t sign) {
  return work::ToDecimal(work::Work{m, e, sign});
}

// The outcome of op on the working forms of a and b, back in stored form.
template <typename Op>
Outcome InWork(const machine::DecimalNumber& a, const machine::DecimalNumber& b, Op op) {
  return Attempt([&](machine::DecimalNumber& r) {
    r = work::ToDecimal(op(work::FromDecimal(a), work::FromDecimal(b)));
  });
}

}  // namespace tarn::number::testing
