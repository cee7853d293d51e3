// The console streams as text: the rows of the table in console_text.h.
#include "platform/console_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarn::platform {
namespace {

// Finish must follow the last Feed: it brings out a sequence the end cut short, as E2 96 alone,
// which would otherwise be missing from the result.
std::string In(std::string_view host, bool translate = true) {
  ConsoleTextIn text(translate);
  std::string got;
  const auto sink = [&](std::uint8_t b) { got.push_back(static_cast<char>(b)); };
  for (const char c : host) text.Feed(static_cast<std::uint8_t>(c), sink);
  text.Finish(sink);
  return got;
}

// With lf set, a CR is held until the next byte shows whether it belongs to a line end; Finish
// lets out one still held.
std::string Out(std::string_view bytes, bool translate, bool lf) {
  ConsoleTextOut text(translate, lf);
  std::string got;
  const auto sink = [&](std::uint8_t b) { got.push_back(static_cast<char>(b)); };
  for (const char c : bytes) text.Put(static_cast<std::uint8_t>(c), sink);
  text.Finish(sink);
  return got;
}

// In E2 C3 A9 the C3 breaks off the first sequence: E2 passes as it is, and C3 A9 still becomes
// 82h. A well-formed character outside the code page, as E2 82 AC, gives nothing.
TEST(ConsoleText, InputTable) {
  struct Case {
    std::string_view host, console;
  } cases[] = {
      {"A", "A"},
      {"\xc3\xa9", "\x82"},
      {"\xe2\x96\x91", "\xb0"},
      {"\xe2\x82\xac", ""},
      {"\x82", "\x82"},
      {"\xc3"
       "A",
       "\xc3"
       "A"},
      {"\xc0\x81", "\xc0\x81"},
      {"\xed\xa0\x80", "\xed\xa0\x80"},
      {"\xf4\x90\x80\x80", "\xf4\x90\x80\x80"},
      {"\xe2\x96", "\xe2\x96"},  // cut short by the end
      {"\xe2\xc3\xa9", "\xe2\x82"},
      {"\xce\xb1\xe2\x88\x9e", "\xe0\xec"},  // alpha, infinity
  };
  for (const Case& c : cases) EXPECT_EQ(In(c.host), c.console) << c.host;
  EXPECT_EQ(In("\xc3\xa9", /*translate=*/false), "\xc3\xa9");
}

// In the last row only a CR directly before LF goes, so CR CR LF keeps its first CR.
TEST(ConsoleText, OutputTable) {
  EXPECT_EQ(Out("A\x82\xb0\xff", true, false), "A\xc3\xa9\xe2\x96\x91\xc2\xa0");
  EXPECT_EQ(Out("A\x82", false, false), "A\x82");
  EXPECT_EQ(Out("1\r\n2\r\n", true, false), "1\r\n2\r\n");
  EXPECT_EQ(Out("1\r\n2\r3\r\r\n\r", true, true), "1\n2\r3\r\n\r");
}

}  // namespace
}  // namespace tarn::platform
