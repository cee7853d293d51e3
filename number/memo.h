// Small tables of recent results of the pure elementary functions (internal
// to number/).
//
// A function whose result depends on nothing but its argument bytes may hand
// back the result it gave for the same bytes before: a program that takes
// SQR(K) or LOG(K) twice, or K ^ 2 and then LOG(K) (both need the logarithm
// of K), computes it once.  The key is every byte of every argument, so a
// hit gives exactly the bytes a fresh computation would; only results that
// were computed without an error are entered.  RND keeps state and has no
// table.
//
// Each table is direct-mapped with 64 entries (about 1 KB), small enough to
// stay in the first-level cache beside the interpreter's own data.  Zero
// arguments are not entered: a key of all zero bytes marks an empty entry.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "number/decimal.h"
#include "number/work.h"

namespace tarn::number {

using machine::kNumberBytes;

// The bytes of x as one word (the high bytes 0 in the 6-byte form).
inline std::uint64_t MemoKey(const DecimalNumber& x) {
  return x.Word();
}

template <int kArguments>
class MemoTable {
 public:
  using Key = std::array<std::uint64_t, kArguments>;

  // The entered result for these argument words, or nullptr.
  // REQUIRES: key[0] != 0.
  const DecimalNumber* Find(const Key& key) const {
    const Entry& entry = entries_[Slot(key)];
    // The words compared one by one in registers (std::array's comparison
    // becomes a memory compare of a copy of the key put on the stack).
    std::uint64_t differ = 0;
    for (int i = 0; i < kArguments; ++i) differ |= entry.key[i] ^ key[i];
    return differ == 0 ? &entry.value : nullptr;
  }
  void Enter(const Key& key, const DecimalNumber& value) {
    Entry& entry = entries_[Slot(key)];
    entry.key = key;
    entry.value = value;
  }

 private:
  static constexpr int kSlotBits = 6;
  struct Entry {
    Key key{};
    DecimalNumber value;
  };
  static std::size_t Slot(const Key& key) {
    std::uint64_t h = key[0];
    for (int i = 1; i < kArguments; ++i) h += std::rotl(key[i], 29) * 0xBF58476D1CE4E5B9ULL;
    return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits));
  }
  std::array<Entry, std::size_t{1} << kSlotBits> entries_{};
};

// A result of the working-form steps in the stored form (steps that end in
// the stored form give it already).
inline DecimalNumber StoredResult(const work::Work& w) {
  return work::ToDecimal(w);
}
inline DecimalNumber StoredResult(const DecimalNumber& x) {
  return x;
}

// f(x) for a one-argument function whose steps f takes in either form: from
// the table when x's bytes were seen, else in the working form for a plain x
// (entering the result), else in the stored form.
template <typename F>
DecimalNumber Memoised(MemoTable<1>& table, const DecimalNumber& x, F f) {
  if (!work::IsPlain(x)) return f(x);
  if (x.IsZero()) return StoredResult(f(work::Work{}));
  const MemoTable<1>::Key key{MemoKey(x)};
  if (const DecimalNumber* hit = table.Find(key)) return *hit;
  const DecimalNumber result = StoredResult(f(work::FromDecimal(x)));
  table.Enter(key, result);
  return result;
}

}  // namespace tarn::number
