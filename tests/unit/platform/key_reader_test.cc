// The cutting of typed bytes into keys: a sequence is one key in whichever
// form is asked for, a lone Esc is told only once the wait is over, and
// what names no key goes whole.
#include "platform/key_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarn::platform {
namespace {

constexpr int N = kNamedKeyBase;

struct SplitCase {
  std::string bytes;
  bool final;
  KeyForm form;
  std::size_t consumed;
  std::vector<int> keys;
};

TEST(KeyReader, SequencesAreOneKeyInEachForm) {
  const SplitCase cases[] = {
      // Named keys at a terminal, both arrow forms, the VT220 and xterm
      // Home and End, the Linux console's F1, the xterm function keys.
      {"\x1b[A", false, KeyForm::kNamed, 3, {N + 0x48}},
      {"\x1bOA", false, KeyForm::kNamed, 3, {N + 0x48}},
      {"\x1b[1~x", false, KeyForm::kNamed, 4, {N + 0x47}},
      {"\x1bOH", false, KeyForm::kNamed, 3, {N + 0x47}},
      {"\x1b[4~", false, KeyForm::kNamed, 4, {N + 0x4F}},
      {"\x1b[[A", false, KeyForm::kNamed, 4, {N + 0x3B}},
      {"\x1bOP", false, KeyForm::kNamed, 3, {N + 0x3B}},
      {"\x1b[21~", false, KeyForm::kNamed, 5, {N + 0x44}},
      // A sequence that names no key is taken whole and gives nothing.
      {"\x1b[1;2A", false, KeyForm::kNamed, 6, {}},
      {"\x1b[99~q", false, KeyForm::kPcExtended, 5, {}},
      // The PC console's form: 0 and the scan code.
      {"\x1b[B", false, KeyForm::kPcExtended, 3, {0, 0x50}},
      // Bytes on a pipe stay bytes.
      {"\x1b[A", false, KeyForm::kBytes, 1, {0x1B}},
      {"q", false, KeyForm::kNamed, 1, {'q'}},
      // ESC and a byte that starts no sequence: the ESC alone, its byte next.
      {"\x1bx", false, KeyForm::kNamed, 1, {0x1B}},
      {"\x1bx", false, KeyForm::kPcExtended, 1, {0x1B}},
      // Two Esc: the first was lone.
      {"\x1b\x1b[A", false, KeyForm::kNamed, 1, {kNamedEscape}},
  };
  for (const SplitCase& c : cases) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
    const SplitKey k = SplitNextKey(std::span(p, c.bytes.size()), c.final, c.form);
    const std::vector<int> keys(k.keys.begin(), k.keys.begin() + static_cast<long>(k.count));
    EXPECT_EQ(k.consumed, c.consumed) << c.bytes.substr(1);
    EXPECT_EQ(keys, c.keys) << c.bytes.substr(1);
  }
}

TEST(KeyReader, ALoneEscapeWaitsUntilTheWaitIsOver) {
  for (const std::string bytes : {"\x1b", "\x1b[", "\x1bO", "\x1b[1;5"}) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::span<const std::uint8_t> pending(p, bytes.size());
    EXPECT_EQ(SplitNextKey(pending, false, KeyForm::kNamed).consumed, 0u) << bytes.substr(1);
    // Once nothing more comes, the Esc is the Esc key and what followed it
    // is the next key's business.
    const SplitKey named = SplitNextKey(pending, true, KeyForm::kNamed);
    EXPECT_EQ(named.consumed, 1u);
    ASSERT_EQ(named.count, 1u);
    EXPECT_EQ(named.keys[0], kNamedEscape);
    const SplitKey pc = SplitNextKey(pending, true, KeyForm::kPcExtended);
    ASSERT_EQ(pc.count, 1u);
    EXPECT_EQ(pc.keys[0], 0x1B);
  }
}

}  // namespace
}  // namespace tarn::platform
