// The KeywordTable: every keyword spelling and its token, in matching order
// (the first match wins).  Token numbers are stored in saved programs and
// must never change.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tarn::program {

struct Keyword {
  std::uint8_t token;
  std::string_view spelling;
};

// All 125 entries, in table order.
std::span<const Keyword> KeywordTable();
// The listed spelling of a token: its first entry in table order (B2h lists
// as SCRATCH); empty when the token has no keyword.
std::string_view KeywordSpelling(std::uint8_t token);

}  // namespace tarn::program
