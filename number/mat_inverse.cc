// Inversion by elimination without pivot search: rows are exchanged only
// when a pivot is exactly zero, and every step scales the row by the pivot
// before dividing by its own leading element, as the results of this system
// have always been computed; the last digits depend on that order.
#include "number/mat_inverse.h"

#include "machine/raise_error.h"
#include "number/decimal.h"

namespace tarn::number {

using machine::DecimalNumber;
using machine::One;

using machine::Interpreter;
using platform::Position;

MatOperand CopyToFreeMemory(Interpreter& in, const MatOperand& m, std::uint32_t offset) {
  const std::uint32_t start = std::uint32_t{in.expr.variableEnd} + offset;
  if (start + m.CopyBytes() > in.expr.stackPointer) machine::RaiseError(machine::err::kOutOfMemory);
  MatOperand copy = m;
  copy.data = static_cast<Position>(start);
  copy.elements = static_cast<Position>(start + 8);
  in.image.Move(copy.data, m.data, 2);
  in.image.SetWord(static_cast<Position>(copy.data + 2), m.rows);
  in.image.SetWord(static_cast<Position>(copy.data + 4), m.columns);
  in.image.SetWord(static_cast<Position>(copy.data + 6), 0);
  in.image.Move(copy.elements, m.elements, m.byteCount);
  return copy;
}

namespace {

class Elimination {
 public:
  Elimination(Interpreter& in, const MatOperand& w, const MatOperand& a, std::uint32_t n)
      : in_(in), w_(w), a_(a), n_(n) {}

  DecimalNumber Get(const MatOperand& m, std::uint32_t i, std::uint32_t j) const {
    return DecimalNumber::Load(in_.image.At(m.Element(i, j)));
  }
  void Set(const MatOperand& m, std::uint32_t i, std::uint32_t j, const DecimalNumber& x) {
    x.Store(in_.image.At(m.Element(i, j)));
  }

  void SwapRows(std::uint32_t p, std::uint32_t r) {
    for (const MatOperand* m : {&w_, &a_}) {
      for (std::uint32_t c = 1; c <= n_; ++c) {
        const DecimalNumber x = Get(*m, p, c);
        Set(*m, p, c, Get(*m, r, c));
        Set(*m, r, c, x);
      }
    }
  }

  // Row r := (row r x W(p,p)) / f - row p, with f the old W(r,p); then
  // W(r,p) = 0 exactly.  Returns the row that was worked on (a row exchange in
  // the forward phase moves the elimination on to that row).
  std::uint32_t Step(std::uint32_t p, std::uint32_t r, bool forward) {
    if (Get(w_, p, p).IsZero()) {
      if (!forward) machine::RaiseError(machine::err::kMatSingular);
      std::uint32_t found = r;
      while (found <= n_ && Get(w_, found, p).IsZero()) ++found;
      if (found > n_) machine::RaiseError(machine::err::kMatNoPivot);
      SwapRows(p, found);
      r = found;
    }
    const DecimalNumber f = Get(w_, r, p);
    if (f.IsZero()) return r;
    const DecimalNumber pivot = Get(w_, p, p);
    ForRow(r, [&](DecimalNumber& x, std::uint32_t) { DecimalMultiply(x, pivot, x); });
    ForRow(r, [&](DecimalNumber& x, std::uint32_t) { DecimalDivide(x, f, x); });
    ForRowWith(r, p, [](DecimalNumber& x, const DecimalNumber& y) { DecimalSubtract(x, y, x); });
    Set(w_, r, p, DecimalNumber{});
    return r;
  }

  void Normalise(std::uint32_t i) {
    DecimalNumber d;
    DecimalDivide(One(), Get(w_, i, i), d);
    ForRow(i, [&](DecimalNumber& x, std::uint32_t) { DecimalMultiply(x, d, x); });
  }

 private:
  // Applies f to every element of row r, in W and then in A for each column.
  template <typename F>
  void ForRow(std::uint32_t r, F f) {
    for (std::uint32_t c = 1; c <= n_; ++c) {
      for (const MatOperand* m : {&w_, &a_}) {
        DecimalNumber x = Get(*m, r, c);
        f(x, c);
        Set(*m, r, c, x);
      }
    }
  }
  template <typename F>
  void ForRowWith(std::uint32_t r, std::uint32_t p, F f) {
    for (std::uint32_t c = 1; c <= n_; ++c) {
      for (const MatOperand* m : {&w_, &a_}) {
        DecimalNumber x = Get(*m, r, c);
        f(x, Get(*m, p, c));
        Set(*m, r, c, x);
      }
    }
  }

  Interpreter& in_;
  MatOperand w_, a_;
  std::uint32_t n_;
};

}  // namespace

void InvertMatrix(Interpreter& in, const MatOperand& b, const MatOperand& a) {
  const std::uint32_t n = b.rows;
  const MatOperand w = CopyToFreeMemory(in, b, 0);
  in.image.Fill(a.elements, a.byteCount, 0);
  for (std::uint32_t i = 1; i <= n; ++i) One().Store(in.image.At(a.Element(i, i)));
  Elimination e(in, w, a, n);
  for (std::uint32_t p = 1; p < n; ++p) {
    for (std::uint32_t r = p + 1; r <= n; ++r) r = e.Step(p, r, /*forward=*/true);
  }
  for (std::uint32_t p = n; p >= 2; --p) {
    for (std::uint32_t r = p - 1; r >= 1; --r) e.Step(p, r, /*forward=*/false);
  }
  for (std::uint32_t i = 1; i <= n; ++i) e.Normalise(i);
}

}  // namespace tarn::number
