// The OperatorTable: precedence and handler of each operator token.
#include "expr/tables.h"
#include "number/elementary.h"

namespace tarn::expr {

namespace {

using number::DecimalCompare;

// Stores a truth value as a number, 1 or 0. Callers work out the value first, so dest may be one
// of the operands just tested.
inline void Truth(DecimalNumber& dest, bool value) {
  dest = value ? machine::One() : DecimalNumber{};
}

// Works on x alone; the unused second parameter gives unary handlers the signature the table
// needs.
void Negate(DecimalNumber& x, const DecimalNumber&) {
  number::DecimalNegate(x);
}
void Multiply(DecimalNumber& a, const DecimalNumber& b) {
  number::DecimalMultiply(a, b, a);
}
void Add(DecimalNumber& a, const DecimalNumber& b) {
  number::DecimalAdd(a, b, a);
}
// The left operand is a, which also takes the result: ApplyTwoOperands loads it from the slot
// below the top, so 7 - 2 arrives as a = 7, b = 2.
void Subtract(DecimalNumber& a, const DecimalNumber& b) {
  number::DecimalSubtract(a, b, a);
}
void Divide(DecimalNumber& a, const DecimalNumber& b) {
  number::DecimalDivide(a, b, a);
}
// Any nonzero operand counts as true, so 5 AND 3 gives 1. Both operands arrive evaluated, so a
// zero on the left does not skip the right.
void And(DecimalNumber& a, const DecimalNumber& b) {
  Truth(a, !a.IsZero() && !b.IsZero());
}
void Or(DecimalNumber& a, const DecimalNumber& b) {
  Truth(a, !a.IsZero() || !b.IsZero());
}
void Not(DecimalNumber& x, const DecimalNumber&) {
  Truth(x, x.IsZero());
}
// Changes nothing; its row keeps the entries after "(" at their places in token order.
void Group(DecimalNumber&, const DecimalNumber&) {}
void Power(DecimalNumber& a, const DecimalNumber& b) {
  number::Power(a, b);
}

void GreaterEqual(DecimalNumber& a, const DecimalNumber& b) {
  const number::Comparison c = DecimalCompare(a, b);
  Truth(a, c.greater || c.equal);
}
// Tests for not greater: 2 <= 2 finds greater false and gives 1.
void LessEqual(DecimalNumber& a, const DecimalNumber& b) {
  Truth(a, !DecimalCompare(a, b).greater);
}
void Less(DecimalNumber& a, const DecimalNumber& b) {
  const number::Comparison c = DecimalCompare(a, b);
  Truth(a, !c.greater && !c.equal);
}
void Equal(DecimalNumber& a, const DecimalNumber& b) {
  Truth(a, DecimalCompare(a, b).equal);
}
void Greater(DecimalNumber& a, const DecimalNumber& b) {
  Truth(a, DecimalCompare(a, b).greater);
}
void NotEqual(DecimalNumber& a, const DecimalNumber& b) {
  Truth(a, !DecimalCompare(a, b).equal);
}

}  // namespace

// ORDER TOKENS
const std::array<OperatorEntry, kOperatorCount> kOperatorTable = {{
    {17, Negate},       // D9h unary minus (the evaluator's own token)
    {12, Multiply},     // DAh *
    {10, Add},          // DBh +
    {10, Subtract},     // DCh -
    {12, Divide},       // DDh /
    {4, And},           // DEh AND
    {2, Or},            // DFh OR
    {6, GreaterEqual},  // E0h >=
    {6, LessEqual},     // E1h <=
    {21, Group},        // E2h (
    {6, Less},          // E3h <
    {6, Equal},         // E4h =
    {6, Greater},       // E5h >
    {15, Not},          // E6h NOT
    {18, Power},        // E7h ^
    {6, NotEqual},      // E8h <>
}};

}  // namespace tarn::expr
