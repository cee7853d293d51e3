// The report template in its two forms, as INFO(0) and the reports read it.
#include <gtest/gtest.h>

#include <string>

#include "exec/report_template.h"
#include "machine/interpreter.h"
#include "tests/support/test_machine.h"

namespace tarn::exec {
namespace {

// The template's bytes up to and including its first CR.
std::string TemplateText(const machine::Interpreter& in) {
  std::string s;
  for (platform::Position p = machine::kReportTemplate;; ++p) {
    s += static_cast<char>(in.image.Byte(p));
    if (in.image.Byte(p) == '\r' || s.size() > 30) return s;
  }
}

TEST(ExecReportTemplate, ProgramFormRightAlignsTheLineNumber) {
  tarn::testing::TestMachine m;
  machine::Interpreter& in = m.in;
  const struct {
    std::uint16_t line;
    const char* text;
  } cases[] = {
      {100, " ERROR IN LINE   100\r"},
      {7, " ERROR IN LINE     7\r"},
      {65534, " ERROR IN LINE 65534\r"},
      {10010, " ERROR IN LINE 10010\r"},
  };
  for (const auto& c : cases) {
    WriteReportTemplate(in, c.line);
    EXPECT_EQ(TemplateText(in), c.text) << c.line;
  }
}

TEST(ExecReportTemplate, DirectFormEndsAfterError) {
  tarn::testing::TestMachine m;
  machine::Interpreter& in = m.in;
  WriteReportTemplate(in, 12345);
  WriteDirectReportTemplate(in);
  EXPECT_EQ(TemplateText(in), " ERROR\r");
  // The program form after the direct one is whole again.
  WriteReportTemplate(in, 20);
  EXPECT_EQ(TemplateText(in), " ERROR IN LINE    20\r");
}

}  // namespace
}  // namespace tarn::exec
