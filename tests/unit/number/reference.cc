/*
 * Does decimal arithmetic one digit at a time on unpacked digit arrays, giving plain results to
 * hold other routines against. Add, subtract, multiply and divide unpack the operands into a
 * Field, work there with shifts and digit sums, round on a single digit and pack the result. The
 * exponent byte is biased by 128, and a result whose exponent falls to 0 becomes the all-zero
 * number. These four write dest last, after the operands have been read, so dest may be one of the
 * operands.
 */
#include "tests/unit/number/reference.h"

#include "machine/error_codes.h"
#include "machine/raise_error.h"

namespace tarn::number::reference {

using machine::DecimalNumber;
using machine::kDigits;
using machine::kExponentOffset;
using machine::kMantissaBytes;
using machine::kSignOffset;
namespace {

constexpr int n = kDigits;
// The field: two carry digits, then the n digits of the working mantissa.
constexpr int kField = n + 2;

// d[0] and d[1] are the carry digits, d[2] is the first mantissa digit and the last element the
// lowest one.
struct Field {
  int d[kField] = {};
};

int DigitOf(const DecimalNumber& x, int i) {  // i = 0..n-1
  const int byte = x.bytes[i / 2];
  return i % 2 == 0 ? byte >> 4 : byte & 0xF;
}

Field Mantissa(const DecimalNumber& x) {
  Field f;
  for (int i = 0; i < n; ++i) f.d[2 + i] = DigitOf(x, i);
  return f;
}

// The carry digits are not stored, so callers must have shifted any carry down first. Digits go in
// ascending order because the even one overwrites the byte and the odd one is merged into it.
DecimalNumber Pack(const Field& f, int sign, int exponent) {
  DecimalNumber x;
  for (int i = 0; i < n; ++i) {
    const int v = f.d[2 + i];
    x.bytes[i / 2] = static_cast<std::uint8_t>(i % 2 == 0 ? v << 4 : x.bytes[i / 2] | v);
  }
  x.bytes[kSignOffset] = static_cast<std::uint8_t>(sign);
  x.bytes[kExponentOffset] = static_cast<std::uint8_t>(exponent);
  return x;
}

// Shifts right one digit; returns the digit shifted out.
int ShiftRight(Field& f) {
  const int out = f.d[kField - 1];
  for (int i = kField - 1; i > 0; --i) f.d[i] = f.d[i - 1];
  f.d[0] = 0;
  return out;
}

void ShiftLeft(Field& f) {
  for (int i = 0; i < kField - 1; ++i) f.d[i] = f.d[i + 1];
  f.d[kField - 1] = 0;
}

// f += g over the whole field, digit by digit from the last; returns the carry out.
int AddField(Field& f, const Field& g, int carry = 0) {
  // A starting carry of 1 lets Divide subtract by adding a nines' complement.
  for (int i = kField - 1; i >= 0; --i) {
    const int s = f.d[i] + g.d[i] + carry;
    f.d[i] = s % 10;
    carry = s / 10;
  }
  return carry;
}

// Adds 1 at the last mantissa digit; returns true on a carry out of the top digit.
bool IncrementMantissa(Field& f) {
  // Stops at d[2] and leaves the carry digits alone. On a true return the mantissa is all zeros,
  // so the caller must set 0.1000... and raise the exponent.
  for (int i = kField - 1; i >= 2; --i) {
    if (++f.d[i] < 10) return false;
    f.d[i] = 0;
  }
  return true;
}

void SetOnePointZero(Field& f) {
  f = Field{};
  f.d[2] = 1;
}

bool MantissaIsZero(const Field& f) {
  for (int i = 2; i < kField; ++i)
    if (f.d[i] != 0) return false;
  return true;
}

// The signs come in separately so that Subtract can flip one without changing its operand.
void AddSigned(const DecimalNumber& a, int sa, const DecimalNumber& b, int sb,
               DecimalNumber& dest) {
  const bool a_big = a.Exponent() >= b.Exponent();
  const DecimalNumber& big = a_big ? a : b;
  const DecimalNumber& small = a_big ? b : a;
  int exponent = big.Exponent();
  int sign = a_big ? sa : sb;
  const int small_sign = a_big ? sb : sa;
  if (exponent == 0) {  // both zero
    dest = DecimalNumber{};
    return;
  }

  Field w = small.IsZero() ? Field{} : Mantissa(small);
  const int d = big.Exponent() - small.Exponent();
  int guard = 0;
  // At a distance of n the small operand's first digit still ends up as the guard and can round;
  // from n + 1 on nothing of it counts.
  if (d >= n + 1) {
    w = Field{};
  } else {
    for (int i = 0; i < d; ++i) guard = ShiftRight(w);
  }
  const Field m = Mantissa(big);

  if (sa == sb) {
    AddField(w, m);
    // The guard is replaced by the digit shifted out here, so the sum is rounded once: 0.6 + 0.7
    // leaves 1 in d[1] and becomes 0.13 with the exponent one higher.
    if (w.d[1] != 0) {  // a carry out of the top digit
      guard = ShiftRight(w);
      ++exponent;
    }
    if (guard >= 5 && IncrementMantissa(w)) {
      SetOnePointZero(w);
      ++exponent;
    }
    if (exponent > 255) machine::RaiseError(machine::err::kOverflow);
  } else {
    // big + nines' complement of w + (1 unless the guard rounds w up).
    Field complement;
    for (int i = 2; i < kField; ++i) complement.d[i] = 9 - w.d[i];
    Field r = m;
    // Leaving out the 1 subtracts one unit more, which rounds w up. In two digits, 50 less 06 with
    // guard 7 is 50 + 93 = 143: the carry drops and 43 remains, which is 50 - 07.
    int carry = guard >= 5 ? 0 : 1;
    for (int i = kField - 1; i >= 2; --i) {
      const int s = r.d[i] + complement.d[i] + carry;
      r.d[i] = s % 10;
      carry = s / 10;
    }
    // In two digits, 20 less 30 is 20 + 69 + 1 = 90 without a carry; complementing gives 09, and
    // adding 1 gives 10.
    if (carry == 0) {  // negative: ten's complement, the small operand's sign
      for (int i = 2; i < kField; ++i) r.d[i] = 9 - r.d[i];
      IncrementMantissa(r);
      sign = small_sign;
    }
    if (MantissaIsZero(r)) {
      dest = DecimalNumber{};
      return;
    }
    // The zero test above guarantees that this loop ends. Zeros enter from the right; the guard
    // digit is not brought back.
    while (r.d[2] == 0) {
      ShiftLeft(r);
      if (--exponent <= 0) {
        dest = DecimalNumber{};
        return;
      }
    }
    w = r;
  }
  dest = Pack(w, sign, exponent);
}

}  // namespace

void Add(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  AddSigned(a, a.Sign(), b, b.Sign(), dest);
}

void Subtract(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  AddSigned(a, a.Sign(), b, b.Sign() ^ 1, dest);
}

void Multiply(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest,
              bool short_product) {
  if (a.IsZero() || b.IsZero()) {
    dest = DecimalNumber{};
    return;
  }
  int e = a.Exponent() + b.Exponent() - 128;
  // 256 is let through because a leading zero in the product can still lower it to 255; the final
  // check catches the rest.
  if (e >= 257) machine::RaiseError(machine::err::kOverflow);
  if (e <= 0) {
    dest = DecimalNumber{};
    return;
  }
  const int sign = a.Sign() ^ b.Sign();

  // The table of multiples 1, 2, 4, 8, 10, 20, 40, 80 times a.
  Field table[8];
  // Entry i is the multiple for bit i of a two-digit byte. Entry 4 is 8a + 2a, and the others come
  // from doubling. The sum for one byte stays below 100a, so the two carry digits are enough.
  table[0] = Mantissa(a);
  for (int i = 1; i < 4; ++i) {
    table[i] = table[i - 1];
    AddField(table[i], table[i - 1]);
  }
  table[4] = table[3];
  AddField(table[4], table[1]);
  for (int i = 5; i < 8; ++i) {
    table[i] = table[i - 1];
    AddField(table[i], table[i - 1]);
  }

  Field f;
  int first_dropped = 0, second_dropped = 0;
  // Works from b's last byte to its first, dropping two digits each time. Only the last pair
  // dropped is kept, for rounding; first_dropped is the higher of the two.
  for (int byte = kMantissaBytes - 1; byte >= 0; --byte) {
    const int bits = (DigitOf(b, 2 * byte) << 4) | DigitOf(b, 2 * byte + 1);
    // Bit 7 is weight 80 (table entry 7) down to bit 0, weight 1 (entry 0).
    for (int bit = 7; bit >= 0; --bit) {
      if (bits & (1 << bit)) AddField(f, table[bit]);
    }
    second_dropped = ShiftRight(f);
    first_dropped = ShiftRight(f);
  }

  int round_digit = first_dropped;
  // With a leading zero, first_dropped moves into the last place and second_dropped decides the
  // rounding. A short product takes that digit only when it also rounds up; otherwise its last
  // place stays 0.
  if (f.d[2] == 0) {
    if (--e == 0) {
      dest = DecimalNumber{};
      return;
    }
    ShiftLeft(f);
    round_digit = second_dropped;
    if (!short_product || round_digit >= 5) f.d[kField - 1] = first_dropped;
  }
  if (round_digit >= 5 && IncrementMantissa(f)) {
    SetOnePointZero(f);
    ++e;
  }
  if (e > 255) machine::RaiseError(machine::err::kOverflow);
  dest = Pack(f, sign, e);
}

void Divide(const DecimalNumber& a, const DecimalNumber& b, DecimalNumber& dest) {
  if (b.IsZero()) machine::RaiseError(machine::err::kDivisionByZero);
  if (a.IsZero()) {
    dest = DecimalNumber{};
    return;
  }
  // 1 / 1 gives 129 - 129 + 129 = 129, with a first quotient digit of 1, so the bias comes out
  // right without a shift.
  int e = a.Exponent() - b.Exponent() + 129;
  if (e >= 256) machine::RaiseError(machine::err::kArgumentRange);
  if (e <= 0) {
    dest = DecimalNumber{};
    return;
  }
  const int sign = a.Sign() ^ b.Sign();
  Field f = Mantissa(a);
  const Field divisor = Mantissa(b);
  Field complement;  // nines' complement of b over the whole field
  for (int i = 0; i < kField; ++i) complement.d[i] = 9 - divisor.d[i];

  // The extra digit is used only for rounding.
  int quotient[n + 1];
  int developed = 0;
  while (developed < n + 1) {
    int count = 0;
    // Subtracts b until the field goes negative, which is once too often. For 7 / 2 the field runs
    // 5, 3, 1, -1, so count is 4 and the digit 3; adding b back restores the remainder 1.
    for (;;) {
      ++count;
      if (AddField(f, complement, 1) == 0) break;  // no carry: the field went negative
    }
    AddField(f, divisor);  // add b back (the carry out is the borrow repaid)
    const int digit = count - 1;
    ShiftLeft(f);
    // A leading zero is not stored; it costs one exponent step and the loop goes on, so the
    // quotient keeps its full n digits.
    if (developed == 0 && digit == 0) {
      if (--e == 0) {
        dest = DecimalNumber{};
        return;
      }
      continue;
    }
    quotient[developed++] = digit;
  }
  Field q;
  for (int i = 0; i < n; ++i) q.d[2 + i] = quotient[i];
  // No carry can leave the top for normalized operands: n nines arise only from 0.99...9 / 0.1,
  // where the extra digit is 0.
  if (quotient[n] >= 5) IncrementMantissa(q);
  dest = Pack(q, sign, e);
}

// The first result is a > b, the second equality. For two negatives the order of magnitudes is
// reversed: for -2 and -3, 2 > 3 is false, so -2 is reported greater.
Comparison Compare(const DecimalNumber& a, const DecimalNumber& b) {
  if (a.Sign() != b.Sign()) return {a.Sign() == 0, false};
  const bool negative = a.Sign() != 0;
  if (a.Exponent() != b.Exponent()) return {(a.Exponent() > b.Exponent()) != negative, false};
  for (int i = 0; i < kMantissaBytes; ++i) {
    if (a.bytes[i] != b.bytes[i]) return {(a.bytes[i] > b.bytes[i]) != negative, false};
  }
  return {false, true};
}

void Truncate(DecimalNumber& x) {
  if (x.Exponent() == 0) return;
  if (x.Exponent() < 129) {
    x = DecimalNumber{};
    return;
  }
  // k is the number of digits before the point: 12.5 has exponent 130, so two digits stay and the
  // rest are cleared, giving 12.
  const int k = x.Exponent() - 128;
  if (k >= n) return;
  Field f = Mantissa(x);
  for (int i = k; i < n; ++i) f.d[2 + i] = 0;
  x = Pack(f, x.Sign(), x.Exponent());
}

SignedWord ToSignedWord(const DecimalNumber& x) {
  DecimalNumber t = x;
  Truncate(t);
  if (t.Exponent() == 0) return {0, false};
  long value = 0;
  for (int i = 0; i < t.Exponent() - 128; ++i) {
    value = value * 10 + (i < n ? DigitOf(t, i) : 0);
    // Checked after each digit, so value never grows beyond 655359 before the error is raised. The
    // sign is returned apart: -5 gives 5 and true.
    if (value > 65535) machine::RaiseError(machine::err::kIntegerRange);
  }
  return {static_cast<std::uint16_t>(value), t.Sign() != 0};
}

}  // namespace tarn::number::reference
