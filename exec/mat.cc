// MAT: whole-matrix assignment over two-dimensional numeric arrays.
//
// An array record's data is: element bytes (16), d1 .. dk (16 each), a 0
// word, then the elements row after row.  A matrix is an array with exactly
// two dimensions; element (i, j), counted from 1, lies at
// elements + ((i - 1) * columns + (j - 1)) * kNumberBytes.
#include "exec/mat.h"

#include <algorithm>
#include <cstdint>

#include "expr/evaluator.h"
#include "expr/variables.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "number/decimal.h"
#include "number/mat_inverse.h"

namespace tarn::exec {

using machine::DecimalNumber;
using machine::kNumberBytes;
using machine::One;

using machine::Interpreter;
using machine::RaiseError;
using platform::Position;
namespace err = machine::err;
namespace tok = machine::tok;
using number::CopyToFreeMemory;
using number::DecimalAdd;
using number::DecimalDivide;
using number::DecimalMultiply;
using number::DecimalSubtract;
using number::InvertMatrix;
using number::MatOperand;

namespace {

// Reads one array reference, with an optional lasting redimension.
MatOperand ReadMatrixName(Interpreter& in) {
  expr::VariableName name;
  if (!expr::ReadVariableName(in, name)) RaiseError(err::kSyntax);
  // A string name is given position 0, so it leaves through the same kMatNoArray error as a failed
  // lookup.
  const Position data = name.isString ? 0 : expr::FindVariable(in, name, expr::kind::kArray);
  if (data == 0) RaiseError(err::kMatNoArray);
  MatOperand m;
  m.data = data;
  m.elements = static_cast<Position>(data + 8);
  // In a one-dimensional record the closing 0 word sits where d2 would be, so 0 here means too few
  // dimensions. A nonzero word at data + 6 is a third dimension. Past both checks, the elements
  // are known to start at data + 8.
  const std::uint16_t second = in.image.Word(static_cast<Position>(data + 4));
  if (second == 0) RaiseError(err::kZeroBound);
  if (in.image.Word(static_cast<Position>(data + 6)) != 0) RaiseError(err::kMatDimensions);
  if (machine::SkipIfChar(in, tok::kOpenParen)) {
    const std::uint16_t rows = expr::EvaluateWord(in);
    machine::ExpectChar(in, ',');
    const std::uint16_t columns = expr::EvaluateWord(in);
    if (rows == 0 || columns == 0) RaiseError(err::kIntegerRange);
    const std::uint32_t bytes = std::uint32_t{rows} * columns * kNumberBytes;
    // A redimension only relabels the storage in place, so it must fit the element bytes of the
    // record: a 2 by 3 array may become 3 by 2 but not 3 by 3. That size word is left alone, so an
    // array made smaller can later grow back to its full size.
    if (bytes > in.image.Word(data)) RaiseError(err::kIntegerRange);
    in.image.SetWord(static_cast<Position>(data + 2), rows);
    in.image.SetWord(static_cast<Position>(data + 4), columns);
    machine::ExpectCloseParen(in);
    m.byteCount = bytes;
  } else {
    // This is the whole element storage, which can exceed rows * columns: a 4 by 5 array
    // redimensioned earlier to 2 by 3 still counts 20 elements here, not 6.
    m.byteCount = in.image.Word(data);
  }
  m.rows = in.image.Word(static_cast<Position>(data + 2));
  m.columns = in.image.Word(static_cast<Position>(data + 4));
  return m;
}

// The operands of +, -, * and INV are addressed with 8-bit indexes.
void RequireSmallDimensions(const MatOperand& m) {
  for (const std::uint16_t d : {m.rows, m.columns}) {
    // The low byte is tested first, so 256 gives kZeroBound just as 0 does, while 300 (low byte
    // 44) passes on to kMatTooLarge.
    if ((d & 0xFF) == 0) RaiseError(err::kZeroBound);
    if (d > 255) RaiseError(err::kMatTooLarge);
  }
}

void StoreConstant(Interpreter& in, Position p, const DecimalNumber& x) {
  x.Store(in.image.At(p));
}

// Clears byteCount bytes, so without a redimension in this statement elements beyond the current
// rows and columns are cleared too.
void Zero(Interpreter& in, const MatOperand& a) {
  in.image.Fill(a.elements, a.byteCount, 0);
}

// The caller must have checked that the matrix is square, since rows alone bounds the diagonal.
// The counter is wider than the 16-bit dimension, so it can pass a bound of 65535 and end the
// loop.
void Identity(Interpreter& in, const MatOperand& a) {
  Zero(in, a);
  const DecimalNumber one = One();
  for (std::uint32_t i = 1; i <= a.rows; ++i) StoreConstant(in, a.Element(i, i), one);
}

using Operation = void (*)(const DecimalNumber&, const DecimalNumber&, DecimalNumber&);

// Division is the default because RightSide lets no operator but these four through.
Operation OperationOf(std::uint8_t token) {
  switch (token) {
    case tok::kPlus:
      return DecimalAdd;
    case tok::kMinus:
      return DecimalSubtract;
    case tok::kMultiply:
      return DecimalMultiply;
    default:
      return DecimalDivide;
  }
}

// MAT A = B op (x): element k of A from element k of B, in storage order.
void ScalarForm(Interpreter& in, const MatOperand& a, const MatOperand& b, std::uint8_t op) {
  machine::NextChar(in);  // the "("
  expr::EvaluateExpression(in);
  const DecimalNumber x = machine::PopNumber(in);
  machine::ExpectCloseParen(in);
  const Operation apply = OperationOf(op);
  // B is never read beyond its own elements.
  const std::uint32_t count = std::min(a.byteCount, b.byteCount) / kNumberBytes;
  for (std::uint32_t k = 0; k < count; ++k) {
    const auto offset = static_cast<Position>(k * kNumberBytes);
    DecimalNumber e = DecimalNumber::Load(in.image.At(static_cast<Position>(b.elements + offset)));
    // The element is the left operand, so "/" gives element / x. Each element is loaded before its
    // own place is written, so A and B may be the same array.
    apply(e, x, e);
    e.Store(in.image.At(static_cast<Position>(a.elements + offset)));
  }
}

// All three matrices must agree in both dimensions, so one running offset addresses the same
// element in each. Both operands are loaded before the result is stored there, so the target may
// also be an operand without a copy.
void SumOrDifference(Interpreter& in, const MatOperand& a, const MatOperand& b, const MatOperand& d,
                     std::uint8_t op) {
  RequireSmallDimensions(b);
  RequireSmallDimensions(d);
  if (b.rows != d.rows || b.columns != d.columns) RaiseError(err::kMatDimensions);
  if (a.rows != b.rows || a.columns != b.columns) RaiseError(err::kMatDimensions);
  const Operation apply = OperationOf(op);
  const std::uint32_t count = std::uint32_t{b.rows} * b.columns;
  for (std::uint32_t k = 0; k < count; ++k) {
    const auto offset = static_cast<Position>(k * kNumberBytes);
    const DecimalNumber x =
        DecimalNumber::Load(in.image.At(static_cast<Position>(b.elements + offset)));
    const DecimalNumber y =
        DecimalNumber::Load(in.image.At(static_cast<Position>(d.elements + offset)));
    DecimalNumber r;
    apply(x, y, r);
    r.Store(in.image.At(static_cast<Position>(a.elements + offset)));
  }
}

// Element (i, j) is the sum over k of B(i, k) * D(k, j): a 2 by 3 B and a 3 by 4 D need a 2 by 4
// target. The shapes are checked before anything is copied or stored.
void Product(Interpreter& in, const MatOperand& a, MatOperand b, MatOperand d) {
  RequireSmallDimensions(b);
  RequireSmallDimensions(d);
  if (b.columns != d.rows) RaiseError(err::kMatShape);
  if (a.rows != b.rows || a.columns != d.columns) RaiseError(err::kMatDimensions);
  // An operand that is also the target is read from a copy, so that the
  // product is computed from its values, not from partly written results.
  std::uint32_t used = 0;
  if (b.data == a.data) {
    b = CopyToFreeMemory(in, b, used);
    // The second copy starts behind the first; in MAT A = A * A both are needed at once.
    used = b.CopyBytes();
  }
  if (d.data == a.data) d = CopyToFreeMemory(in, d, used);
  for (std::uint32_t i = 1; i <= b.rows; ++i) {
    for (std::uint32_t j = 1; j <= d.columns; ++j) {
      DecimalNumber sum;  // zero
      for (std::uint32_t k = 1; k <= b.columns; ++k) {
        DecimalNumber t;
        DecimalMultiply(DecimalNumber::Load(in.image.At(d.Element(k, j))),
                        DecimalNumber::Load(in.image.At(b.Element(i, k))), t);
        DecimalAdd(t, sum, sum);
      }
      sum.Store(in.image.At(a.Element(i, j)));
    }
  }
}

// A 2 by 3 operand needs a 3 by 2 target. When both are the same array a copy is read, because
// storing B(1, 2) into A(2, 1) would otherwise overwrite an element not yet read.
void Transpose(Interpreter& in, const MatOperand& a, MatOperand b) {
  if (a.rows != b.columns) RaiseError(err::kMatShape);
  if (a.columns != b.rows) RaiseError(err::kMatDimensions);
  if (b.data == a.data) b = CopyToFreeMemory(in, b, 0);
  for (std::uint32_t i = 1; i <= b.rows; ++i) {
    for (std::uint32_t j = 1; j <= b.columns; ++j) {
      in.image.Move(a.Element(j, i), b.Element(i, j), kNumberBytes);
    }
  }
}

// Shapes need not match: only the common upper left part is copied, and the rest of A keeps its
// values. From a 3 by 4 B into a 2 by 5 A, two rows of four elements move. Going row by row keeps
// (i, j) in place when the column counts differ.
void Copy(Interpreter& in, const MatOperand& a, const MatOperand& b) {
  const std::uint32_t rows = std::min(a.rows, b.rows);
  const std::uint32_t columns = std::min(a.columns, b.columns);
  for (std::uint32_t i = 1; i <= rows; ++i) {
    in.image.Move(a.Element(i, 1), b.Element(i, 1), columns * kNumberBytes);
  }
}

// INV(B) or TRN(B): the operand in parentheses.
MatOperand ReadParenthesisedOperand(Interpreter& in) {
  machine::ExpectOpenParen(in);
  const MatOperand b = ReadMatrixName(in);
  machine::ExpectCloseParen(in);
  return b;
}

// Chooses the form from the first token; the target has already been read. After a plain operand,
// the end of the statement means a copy, and otherwise an operator must follow.
void RightSide(Interpreter& in, const MatOperand& a) {
  const std::uint8_t t = machine::PeekChar(in);
  switch (t) {
    case tok::kZer:
      machine::NextChar(in);
      Zero(in, a);
      return;
    case tok::kCon: {
      machine::NextChar(in);
      const DecimalNumber one = One();
      // Like Zero, this fills by byteCount, not by rows and columns.
      for (std::uint32_t k = 0; k < a.byteCount / kNumberBytes; ++k) {
        StoreConstant(in, static_cast<Position>(a.elements + k * kNumberBytes), one);
      }
      return;
    }
    case tok::kIdn:
      machine::NextChar(in);
      if (a.rows != a.columns) RaiseError(err::kMatShape2);
      Identity(in, a);
      return;
    case tok::kInv: {
      machine::NextChar(in);
      const MatOperand b = ReadParenthesisedOperand(in);
      RequireSmallDimensions(b);
      if (b.rows != b.columns) RaiseError(err::kMatShape2);
      if (a.rows != b.rows || a.columns != b.columns) RaiseError(err::kMatDimensions);
      InvertMatrix(in, b, a);
      return;
    }
    case tok::kTrn:
      machine::NextChar(in);
      Transpose(in, a, ReadParenthesisedOperand(in));
      return;
    default:
      break;
  }
  if (t < 'A' || t > 'Z') RaiseError(err::kSyntax);
  const MatOperand b = ReadMatrixName(in);
  if (machine::AtStatementEnd(in)) {
    Copy(in, a, b);
    return;
  }
  const std::uint8_t op = machine::NextChar(in);
  if (op != tok::kPlus && op != tok::kMinus && op != tok::kMultiply && op != tok::kDivide) {
    RaiseError(err::kSyntax);
  }
  // The parenthesis alone tells a scalar from a second matrix, so a scalar must be written in
  // parentheses. Division exists only in that form.
  if (machine::PeekChar(in) == tok::kOpenParen) {
    ScalarForm(in, a, b, op);
    return;
  }
  if (op == tok::kDivide) RaiseError(err::kMatDivision);
  const MatOperand d = ReadMatrixName(in);
  if (op == tok::kMultiply) {
    Product(in, a, b, d);
  } else {
    SumOrDifference(in, a, b, d, op);
  }
}

}  // namespace

// MAT target = ZER | CON | IDN | INV(B) | TRN(B) | B [op D | op (x)]
void MatStatement(Interpreter& in) {
  // The target is read first, so a redimension given with it is already in force when the right
  // side checks shapes, and it stays if that side raises an error.
  const MatOperand a = ReadMatrixName(in);
  machine::ExpectChar(in, tok::kEqual);
  if (in.exec.matActive) RaiseError(err::kMatNested);
  // Set while the right side runs, which can evaluate an expression; a MAT statement reached in
  // that time stops with kMatNested.
  in.exec.matActive = true;
  RightSide(in, a);
  in.exec.matActive = false;
}

}  // namespace tarn::exec
