/*
 * Walks tokenized program records in memory, changing nothing, to tell whether their lengths and
 * their contents agree. IsSoundProgram goes from record to record through an area, and IsSoundLine
 * takes a single record; both leave the text to SoundText. Only the area walk looks at line
 * numbers and the end marker. The answer is just true or false, so raising an error is up to the
 * caller.
 */
#include "files/program_check.h"

#include <cstdint>

namespace tarn::files {

using platform::Position;

namespace {

constexpr std::uint8_t kCR = 0x0D;
constexpr std::uint8_t kQuote = 0x22;
constexpr std::uint8_t kLineReference = 0x97;
constexpr std::uint8_t kRem = 0xAA;
constexpr std::uint8_t kEndMarker = 0x01;
constexpr std::uint32_t kShortestRecord = 4;
constexpr std::uint32_t kLongestRecord = 236;

// Whether the text of the record [record, last] reaches its CR at `last`
// and nowhere before.
bool SoundText(const Interpreter& in, std::uint32_t text, std::uint32_t last) {
  std::uint32_t p = text;
  const auto at = [&](std::uint32_t q) { return in.image.Byte(static_cast<Position>(q)); };
  while (p < last) {
    const std::uint8_t b = at(p);
    if (b == kCR) return false;
    if (b == kLineReference) {
      // This may step beyond last: a 97h directly before the closing CR puts p at last + 2, and
      // the final test fails.
      p += 3;  // its number bytes may hold any value
    } else if (b == kQuote) {
      for (++p; p < last && at(p) != kQuote && at(p) != kCR; ++p) {
      }
      // An unclosed string stops at its CR, which is accepted only at last.
      if (p < last && at(p) == kQuote) ++p;
    } else if (b == kRem) {
      for (++p; p < last && at(p) != kCR; ++p) {
      }
    } else {
      ++p;
    }
  }
  return p == last && at(last) == kCR;
}

}  // namespace

bool IsSoundLine(const Interpreter& in, Position record) {
  const std::uint32_t length = in.image.Byte(record);
  if (length < kShortestRecord || length > kLongestRecord) return false;
  // Skips the length byte and two number bytes; at length 4 the text is the CR alone.
  return SoundText(in, record + 3u, record + length - 1u);
}

bool IsSoundProgram(const Interpreter& in, Position start, Position end) {
  if (end < start) return false;
  std::uint32_t p = start;
  std::uint32_t previous = 0;
  for (;;) {
    const std::uint32_t length = in.image.Byte(static_cast<Position>(p));
    // The marker 01h is below the shortest length, so it cannot be mistaken for a record; one
    // found before end fails.
    if (length == kEndMarker) return p == end;
    if (length < kShortestRecord || length > kLongestRecord) return false;
    const std::uint32_t last = p + length - 1;
    // The record must leave the byte at end for the marker.
    if (last >= end) return false;
    const std::uint32_t number = in.image.Word(static_cast<Position>(p + 1));
    // Equal numbers fail too, so no line occurs twice.
    if (number == 0 || number == 0xFFFF || number <= previous) return false;
    if (!SoundText(in, p + 3, last)) return false;
    previous = number;
    p += length;
  }
}

}  // namespace tarn::files
