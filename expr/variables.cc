// The VariableArea's records: names, chains, allocation, clearing, the
// creation undo and the cut made by CHAIN.
//
// A chain is walked from its head through the link words.  Records are only
// ever appended, so every link points further up the area than the link
// itself; the walk stops at a link that does not, which keeps a chain that a
// POKE has damaged from looping forever.
#include <cstring>

#include "expr/records.h"
#include "machine/raise_error.h"
#include "machine/text.h"

namespace tarn::expr {

using platform::Position;

namespace {

// Position of the link word of a record (after the length byte, the tail
// and the kind byte) and of its data.
inline Position LinkOf(const Interpreter& in, Position record) {
  return static_cast<Position>(record + in.image.Byte(record) + 1);
}
inline Position ChainHead(const Interpreter& in, std::uint8_t letter) {
  return static_cast<Position>(in.expr.variableStart + 2 * (letter - 'A'));
}

// Names are short: a plain loop beats a call to memcmp.
inline bool SameTail(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t n) {
  for (std::uint8_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

struct Search {
  Position data;      // data of the matching record, 0 if none
  Position lastLink;  // the link word where the search ended
};

Search Walk(Interpreter& in, std::uint8_t letter, const std::uint8_t* tail, std::uint8_t tailLength,
            std::uint8_t kind) {
  const Position heads = in.expr.variableStart;
  const std::uint32_t used = static_cast<std::uint32_t>(in.expr.variableEnd - heads);
  const std::uint8_t lengthByte = static_cast<std::uint8_t>(tailLength + 1);
  Position link = ChainHead(in, letter);
  std::uint32_t lastOffset = 0;
  for (;;) {
    const std::uint32_t offset = in.image.Word(link);
    if (offset <= lastOffset || offset >= used) return {0, link};
    const Position record = static_cast<Position>(heads + offset);
    const std::uint8_t* r = in.image.At(record);
    if (r[0] == lengthByte && r[lengthByte] == kind && SameTail(r + 1, tail, tailLength)) {
      return {static_cast<Position>(record + lengthByte + 3), link};
    }
    lastOffset = offset;
    link = LinkOf(in, record);
  }
}

}  // namespace

bool ReadTextName(Interpreter& in, TextName& name) {
  Position p = in.exec.textPointer;
  const std::uint8_t first = in.image.Byte(p);
  if (!IsLetter(first)) return false;
  name.letter = first;
  name.tail = ++p;
  while (IsNameChar(in.image.Byte(p))) ++p;
  const int length = p - name.tail;
  name.tailLength = static_cast<std::uint8_t>(length > kMaxNameTail ? kMaxNameTail : length);
  name.isString = in.image.Byte(p) == '$';
  if (name.isString) ++p;
  in.exec.textPointer = p;
  return true;
}

bool ReadVariableName(Interpreter& in, VariableName& name) {
  TextName t;
  if (!ReadTextName(in, t)) return false;
  name.letter = t.letter;
  name.tailLength = t.tailLength;
  std::memcpy(name.tail, in.image.At(t.tail), t.tailLength);
  name.isString = t.isString;
  return true;
}

Position FindRecord(Interpreter& in, std::uint8_t letter, const std::uint8_t* tail,
                    std::uint8_t tailLength, std::uint8_t kind) {
  return Walk(in, letter, tail, tailLength, kind).data;
}

Found FindOrCreateRecord(Interpreter& in, std::uint8_t letter, const std::uint8_t* tail,
                         std::uint8_t tailLength, std::uint8_t kind, std::uint32_t dataBytes) {
  const Search s = Walk(in, letter, tail, tailLength, kind);
  if (s.data != 0) return {s.data, false};
  // The tail lies in the program text or a name buffer, never in the free
  // space the allocation takes.
  const std::uint32_t recordBytes = tailLength + 4u;
  const Position record = AllocateVariableBytes(in, recordBytes + dataBytes);
  in.image.SetByte(record, static_cast<std::uint8_t>(tailLength + 1));
  std::memmove(in.image.At(static_cast<Position>(record + 1)), tail, tailLength);
  in.image.SetByte(static_cast<Position>(record + 1 + tailLength), kind);
  in.image.SetWord(s.lastLink, static_cast<std::uint16_t>(record - in.expr.variableStart));
  in.exec.variableCreated = true;
  in.exec.createdRecord = record;
  in.exec.createdLink = s.lastLink;
  return {static_cast<Position>(record + recordBytes), true};
}

Found FindOrCreateVariable(Interpreter& in, const VariableName& name, std::uint8_t kind) {
  return FindOrCreateRecord(in, name.letter, name.tail, name.tailLength, kind, 0);
}

Position FindVariable(Interpreter& in, const VariableName& name, std::uint8_t kind) {
  return FindRecord(in, name.letter, name.tail, name.tailLength, kind);
}

Position AllocateVariableBytes(Interpreter& in, std::uint32_t n) {
  const Position start = in.expr.variableEnd;
  // The area may grow up to the ControlStack pointer, the free byte just
  // below the stack's most recent element.
  if (start + n > in.expr.stackPointer) machine::RaiseError(machine::err::kOutOfMemory);
  in.image.Fill(start, n, 0);
  in.expr.variableEnd = static_cast<Position>(start + n);
  in.caches.Invalidate();
  return start;
}

void ResetVariableArea(Interpreter& in) {
  const Position start = static_cast<Position>(in.ProgramEnd() + 1);
  in.expr.variableStart = start;
  in.image.Fill(start, kChainHeadBytes, 0);
  in.expr.variableEnd = static_cast<Position>(start + kChainHeadBytes);
  in.expr.comBoundary = in.expr.variableEnd;
  in.exec.variableCreated = false;
  in.caches.Invalidate();
}

void UndoVariableCreation(Interpreter& in) {
  if (!in.exec.variableCreated) return;
  in.exec.variableCreated = false;
  in.caches.Invalidate();
  const Position record = in.exec.createdRecord;
  const Position link = in.exec.createdLink;
  // Undo only what is still the last record's link: a CLEAR or CHAIN since
  // the creation has made the remembered positions meaningless.
  const Position heads = in.expr.variableStart;
  if (record < heads + kChainHeadBytes || record >= in.expr.variableEnd) return;
  if (in.image.Word(link) != static_cast<std::uint16_t>(record - heads)) return;
  in.image.SetWord(link, 0);
  in.expr.variableEnd = record;
  if (in.expr.comBoundary > record) in.expr.comBoundary = record;
}

void CutChainsAtComBoundary(Interpreter& in) {
  const Position heads = in.expr.variableStart;
  const Position boundary = in.expr.comBoundary;
  for (std::uint8_t letter = 'A'; letter <= 'Z'; ++letter) {
    Position link = ChainHead(in, letter);
    std::uint32_t lastOffset = 0;
    for (;;) {
      const std::uint32_t offset = in.image.Word(link);
      if (offset == 0) break;
      const Position record = static_cast<Position>(heads + offset);
      if (offset <= lastOffset || record >= boundary) {
        in.image.SetWord(link, 0);
        break;
      }
      lastOffset = offset;
      link = LinkOf(in, record);
    }
  }
  in.expr.variableEnd = boundary;
  in.exec.variableCreated = false;
  in.caches.Invalidate();
}

}  // namespace tarn::expr
