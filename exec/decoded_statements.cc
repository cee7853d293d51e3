// Decoding LET, IF, GOTO, GOSUB, RETURN, FOR and NEXT.  The runners are
// with their handlers (assignment.cc, control_flow.cc, for_next.cc).
#include "exec/decoded_statements.h"

#include "exec/statement_scan.h"
#include "expr/evaluator.h"
#include "expr/variables.h"
#include "machine/text.h"
#include "number/convert.h"
#include "program/store.h"

namespace tarn::exec {

using machine::kCarriageReturn;
using platform::Position;
namespace tok = machine::tok;

namespace {

// The record the name cache holds for the name at p, or null.
const machine::CachedName* ResolvedName(Interpreter& in, Position p) {
  const machine::CachedName& e = in.caches.NameSlot(p);
  if (e.generation != in.caches.generation || e.name != p) return nullptr;
  return &e;
}

bool EndsStatement(std::uint8_t b) {
  return b == tok::kColon || b == kCarriageReturn;
}

// The expression of a LET item at p when it is a resolved numeric variable
// alone, ending the item.
void DecodePlainSource(Interpreter& in, DecodedStatement& d, Position p) {
  d.source = 0;
  const machine::CachedName* v = ResolvedName(in, p);
  if (v == nullptr || v->kind != expr::kind::kNumeric) return;
  const std::uint8_t b = in.image.Byte(v->after);
  if (!EndsStatement(b) && b != ',' && b != tok::kElse) return;
  d.source = v->data;
  d.sourceEnd = v->after;
}

// LET of an element of a one-dimensional array whose subscript is a
// numeric variable alone: "a(v) = ", v resolved.
void DecodeSubscript(Interpreter& in, DecodedStatement& d) {
  const Position open = d.operand;
  if (in.image.Byte(open) != tok::kOpenParen) return;
  if (in.image.Word(static_cast<Position>(d.variable + 4)) != 0) return;
  const machine::CachedName* v = ResolvedName(in, static_cast<Position>(open + 1));
  if (v == nullptr || v->kind != expr::kind::kNumeric) return;
  if (in.image.Byte(v->after) != ')' ||
      in.image.Byte(static_cast<Position>(v->after + 1)) != tok::kEqual) {
    return;
  }
  d.subscript = v->data;
  d.then = static_cast<Position>(v->after + 2);
  d.run = RunDecodedLetIndexed;
  DecodePlainSource(in, d, d.then);
}

// An operand at p that the reader has read before: a resolved numeric
// variable (its number's position) or a literal (its position); where it
// ends.  False for anything else.
bool DecodePlainOperand(Interpreter& in, Position p, Position& variable, Position& literal,
                        Position& end) {
  if (const machine::CachedName* v = ResolvedName(in, p)) {
    if (v->kind != expr::kind::kNumeric) return false;
    variable = v->data;
    literal = 0;
    end = v->after;
    return true;
  }
  machine::CachedLiteral& e = in.caches.LiteralSlot(p);
  if (e.generation != in.caches.generation || e.start != p) {
    // A decoded expression reads its literals without the literal cache:
    // the literal is read here as the reader reads it and kept there as
    // the reader keeps it (only a literal starting with a digit: the
    // reader takes anything else for another kind of operand first).
    const std::uint8_t b = in.image.Byte(p);
    if (b < '0' || b > '9') return false;
    const number::ParseResult r =
        number::ParseNumber(in.image.At(p), platform::DataImage::BytesFrom(p));
    if (!r.ok) return false;
    e = {in.caches.generation, p, static_cast<Position>(p + r.consumed - 1), r.value};
  }
  variable = 0;
  literal = p;
  end = e.end;
  return true;
}

// FOR v = s TO l, s and l plain operands, no STEP.
void DecodeForRange(Interpreter& in, DecodedStatement& d) {
  d.limitEnd = 0;
  if (in.image.Byte(d.operand) != tok::kEqual) return;
  Position startEnd;
  Position limitEnd;
  if (!DecodePlainOperand(in, static_cast<Position>(d.operand + 1), d.startVariable, d.startLiteral,
                          startEnd) ||
      in.image.Byte(startEnd) != tok::kTo ||
      !DecodePlainOperand(in, static_cast<Position>(startEnd + 1), d.limitVariable, d.limitLiteral,
                          limitEnd)) {
    return;
  }
  const std::uint8_t b = in.image.Byte(limitEnd);
  if (EndsStatement(b) || b == tok::kElse) d.limitEnd = limitEnd;
}

// LET or FOR with a resolved numeric variable; LET of an array element.
void DecodeAssignment(Interpreter& in, DecodedStatement& d, std::uint8_t retries, bool isFor) {
  const machine::CachedName* name = ResolvedName(in, static_cast<Position>(d.start + 1));
  if (name == nullptr) {
    d.retries = retries;
    return;
  }
  d.variable = name->data;
  d.operand = name->after;
  if (name->kind == expr::kind::kNumeric) {
    if (isFor) {
      d.run = RunDecodedFor;
      DecodeForRange(in, d);
    } else if (in.image.Byte(name->after) == tok::kEqual) {
      d.operand = static_cast<Position>(name->after + 1);
      d.run = RunDecodedLetNumber;
      DecodePlainSource(in, d, d.operand);
      if (d.source == 0) d.linkTries = kLinkTries;
    }
  } else if (name->kind == expr::kind::kArray && !isFor) {
    d.run = RunDecodedLetElement;
    DecodeSubscript(in, d);
  }
}

void DecodeNext(Interpreter& in, DecodedStatement& d, std::uint8_t retries) {
  const Position after = static_cast<Position>(d.start + 1);
  if (EndsStatement(in.image.Byte(after))) {
    d.variable = 0;
    d.operand = after;
    d.run = RunDecodedNext;
    return;
  }
  const machine::CachedName* name = ResolvedName(in, after);
  if (name == nullptr) {
    d.retries = retries;
  } else if (name->kind == expr::kind::kNumeric) {
    d.variable = name->data;
    d.operand = name->after;
    d.run = RunDecodedNext;
  }
}

}  // namespace

expr::quick::Shape LinkExpression(Interpreter& in, DecodedStatement& d, Position start) {
  const std::uint8_t index = machine::RunCaches::ExpressionIndex(start);
  const machine::DecodedExpression& e = in.caches.expressions[index];
  if (e.generation != in.caches.generation || e.start != start) return expr::quick::kGeneral;
  const auto shape = static_cast<expr::quick::Shape>(e.shape);
  if (shape != expr::quick::kGeneral) d.expression = index;
  return shape;
}

bool DecodeLineReference(Interpreter& in, Position p, DecodedStatement& d) {
  if (in.image.Byte(p) != tok::kLineReference) return false;
  d.line = in.image.Word(static_cast<Position>(p + 1));
  d.operand = static_cast<Position>(p + 3);
  // A line the run has not gone to yet is found by the first jump, which
  // fills this in (see control_flow.cc): decoding never walks the program.
  d.target = 0;
  const machine::CachedLine& e = in.caches.LineSlot(d.line);
  if (e.generation == in.caches.generation && e.number == d.line) {
    d.target = program::RecordText(e.record);
  }
  return true;
}

void DecodeStatement(Interpreter& in, DecodedStatement& d, std::uint8_t retries) {
  const Position after = static_cast<Position>(d.start + 1);
  d.run = nullptr;
  d.retries = 0;
  switch (in.image.Byte(d.start)) {
    case tok::kLet:
      DecodeAssignment(in, d, retries, false);
      return;
    case tok::kFor:
      DecodeAssignment(in, d, retries, true);
      return;
    case tok::kNext:
      DecodeNext(in, d, retries);
      return;
    case tok::kIf: {
      // A string comparison is left to the text.
      const Position saved = in.exec.textPointer;
      in.exec.textPointer = after;
      const bool isString = expr::StartsStringExpression(in);
      in.exec.textPointer = saved;
      if (isString) return;
      d.then = 0;
      d.run = RunDecodedIf;
      return;
    }
    case tok::kGoto:
      if (DecodeLineReference(in, after, d)) d.run = RunDecodedGoto;
      return;
    case tok::kGosub: {
      if (!DecodeLineReference(in, after, d)) return;
      const NextStep back = FindNextStatement(in, d.operand, d.terminator);
      if (back.outcome == NextStep::kSyntaxError) return;
      d.back = back.position;
      d.backTerminator = back.terminator;
      d.run = RunDecodedGosub;
      return;
    }
    case tok::kReturn:
      if (EndsStatement(in.image.Byte(after))) d.run = RunDecodedReturn;
      return;
    default:
      return;
  }
}

}  // namespace tarn::exec
