// The digit-by-digit model as a number form of the elementary functions'
// steps (elementary_steps.h): the same chain of operations, each done by the
// model, so that whole functions can be held to it.
#pragma once

#include <type_traits>

#include "number/decimal.h"
#include "number/series.h"
#include "tests/unit/number/reference.h"

namespace tarn::number::reference {

using machine::DecimalNumber;
using machine::kExponentOffset;
using machine::kSignOffset;

// Wraps a stored decimal in its own type, so that overload resolution sends a chain of steps
// written for any number form to the functions here. Arithmetic, comparison and truncation go to
// the model; the two digit-clearing steps call the number library, and the rest read or write the
// packed bytes directly. Each operation returns a new value, and only the two setters change their
// argument.
struct Form {
  DecimalNumber x;
};

inline Form Add(const Form& a, const Form& b) {
  Form r;
  reference::Add(a.x, b.x, r.x);
  return r;
}
inline Form Subtract(const Form& a, const Form& b) {
  Form r;
  reference::Subtract(a.x, b.x, r.x);
  return r;
}
inline Form Multiply(const Form& a, const Form& b) {
  Form r;
  reference::Multiply(a.x, b.x, r.x);
  return r;
}
inline Form MultiplyShortProduct(const Form& a, const Form& b) {
  Form r;
  reference::Multiply(a.x, b.x, r.x, true);
  return r;
}
inline Form Divide(const Form& a, const Form& b) {
  Form r;
  reference::Divide(a.x, b.x, r.x);
  return r;
}
inline bool Less(const Form& a, const Form& b) {
  const Comparison c = reference::Compare(a.x, b.x);
  return !c.greater && !c.equal;
}
inline Form Abs(Form a) {
  a.x.bytes[kSignOffset] = 0;
  return a;
}
// Zero keeps its sign byte, so negating it never yields a zero marked negative.
inline Form Negated(Form a) {
  if (!a.x.IsZero()) a.x.bytes[kSignOffset] ^= 1;
  return a;
}
inline Form Truncated(Form a) {
  reference::Truncate(a.x);
  return a;
}
inline Form FractionDigits(const Form& a) {
  return {number::FractionDigits(a.x)};
}
inline Form ClearFirstDigit(const Form& a) {
  return {number::ClearFirstDigit(a.x)};
}
inline int FirstDigit(const Form& a) {
  return a.x.bytes[0] >> 4;
}
inline int SecondDigit(const Form& a) {
  return a.x.bytes[0] & 0xF;
}
// Packed digits order as their bytes do, so one comparison tests both leading digits: 31 is 0x31
// and fails, 40 is 0x40 and passes. The exponent plays no part.
inline bool LeadsWith32OrMore(const Form& a) {
  return a.x.bytes[0] >= 0x32;
}
inline bool IsZero(const Form& a) {
  return a.x.IsZero();
}
inline int ExponentOf(const Form& a) {
  return a.x.Exponent();
}
// The cast keeps the low eight bits, so an e of 256 would be stored as 0; callers keep e within 0
// to 255.
inline void SetExponent(Form& a, int e) {
  a.x.bytes[kExponentOffset] = static_cast<std::uint8_t>(e);
}
inline std::uint8_t SignOf(const Form& a) {
  return a.x.Sign();
}
inline void SetSign(Form& a, std::uint8_t sign) {
  a.x.bytes[kSignOffset] = sign;
}
// The unused tag carries the wanted result type, which the other argument cannot reveal.
constexpr Form Lift(const DecimalNumber& c, std::type_identity<Form>) {
  return {c};
}
inline Form FromWord(std::uint16_t w, std::type_identity<Form>) {
  return {WordToDecimal(w)};
}
// Exponent 128 puts the point just before the first digit: d = 5 gives byte 0x50, which is 0.5.
inline Form TenthsDigit(int d, std::type_identity<Form>) {
  Form r;
  r.x.bytes[0] = static_cast<std::uint8_t>(d << 4);
  r.x.bytes[kExponentOffset] = 128;
  return r;
}

}  // namespace tarn::number::reference
