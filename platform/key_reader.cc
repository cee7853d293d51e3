#include "platform/key_reader.h"

#include "platform/host_keys.h"

namespace tarn::platform {

namespace {

SplitKey Deliver(std::size_t consumed, int key) {
  SplitKey s;
  s.consumed = consumed;
  s.count = 1;
  s.keys[0] = key;
  return s;
}

SplitKey Drop(std::size_t consumed) {
  SplitKey s;
  s.consumed = consumed;
  return s;
}

}  // namespace

SplitKey SplitNextKey(std::span<const std::uint8_t> pending, bool final, KeyForm form) {
  const std::uint8_t first = pending[0];
  if (first != kEscape || form == KeyForm::kBytes) return Deliver(1, first);
  const int loneEscape = form == KeyForm::kNamed ? kNamedEscape : kEscape;
  // An Esc right after an Esc starts a key of its own: the first was lone.
  if (form == KeyForm::kNamed && pending.size() >= 2 && pending[1] == kEscape) {
    return Deliver(1, loneEscape);
  }
  const PcKeyMatch m = MatchPcKey(pending);
  switch (m.kind) {
    case PcKeyMatch::kNeedMore:
      if (!final) return {};
      // What came is all there is: a lone Esc, and what followed it (an
      // unfinished "ESC [" or "ESC O") is the next key's business.
      return Deliver(1, loneEscape);
    case PcKeyMatch::kPlain:
      // ESC and a byte that starts no sequence: the ESC goes alone and the
      // byte after it is the next key, already waiting.
      return Deliver(1, kEscape);
    case PcKeyMatch::kKey:
      if (form == KeyForm::kNamed) return Deliver(m.length, kNamedKeyBase + m.scanCode);
      {
        SplitKey s = Deliver(m.length, 0);
        s.count = 2;
        s.keys[1] = m.scanCode;
        return s;
      }
    case PcKeyMatch::kDropped:
      break;
  }
  return Drop(m.length);
}

}  // namespace tarn::platform
