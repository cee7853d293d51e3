// Records made by DIM and COM, and the defaults of a first use.
//
//   DIM A$(n)          string: maximum n (16), length 0 (16), n bytes
//   DIM A(d1,...,dk)   array:  element bytes (16), d1..dk (16 each), 0 (16),
//                              d1*...*dk numbers, all zero
//   first use of A$    as DIM A$(10)
//   first use of A(    as DIM A(10)
#include "expr/records.h"
#include "machine/raise_error.h"
#include "machine/width.h"

namespace tarn::expr {

using platform::Position;

using machine::RaiseError;
namespace err = machine::err;

void CreateString(Interpreter& in, const VariableName& name, std::uint16_t capacity) {
  if (capacity == 0) RaiseError(err::kAlreadyDimensioned);
  const Found f = FindOrCreateRecord(in, name.letter, name.tail, name.tailLength, kind::kString,
                                     StringDataBytes(capacity));
  if (!f.created) RaiseError(err::kAlreadyDimensioned);
  in.image.SetWord(f.data, capacity);
}

void CreateArray(Interpreter& in, const VariableName& name, std::span<const std::uint16_t> bounds) {
  std::uint32_t elements = 1;
  for (const std::uint16_t d : bounds) {
    if (d == 0) RaiseError(err::kZeroBound);
  }
  for (const std::uint16_t d : bounds) {
    elements *= d;
    if (elements > 0xFFFF) RaiseError(err::kIntegerRange);
  }
  const std::uint32_t elementBytes = elements * machine::kNumberBytes;
  if (elementBytes > 0xFFFF) RaiseError(err::kIntegerRange);
  const std::uint32_t headerBytes = 4 + 2 * static_cast<std::uint32_t>(bounds.size());
  const Found f = FindOrCreateRecord(in, name.letter, name.tail, name.tailLength, kind::kArray,
                                     headerBytes + elementBytes);
  if (!f.created) RaiseError(err::kAlreadyDimensioned);
  in.image.SetWord(f.data, static_cast<std::uint16_t>(elementBytes));
  Position p = static_cast<Position>(f.data + 2);
  for (const std::uint16_t d : bounds) {
    in.image.SetWord(p, d);
    p = static_cast<Position>(p + 2);
  }
  // The terminating 0 word and the elements are zero already.
}

Position StringVariable(Interpreter& in, const TextName& name) {
  const Found f = FindOrCreateRecord(in, name.letter, TailBytes(in, name), name.tailLength,
                                     kind::kString, StringDataBytes(kDefaultStringLength));
  if (f.created) in.image.SetWord(f.data, kDefaultStringLength);
  return f.data;
}

}  // namespace tarn::expr
