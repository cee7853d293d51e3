/*
 * Builds the text of an error report in the image at kReportTemplate, ending in a carriage return,
 * either with a line number or cut short for direct mode.
 */
#include "exec/report_template.h"

#include <string_view>

#include "machine/text.h"

namespace tarn::exec {

using platform::Position;

using machine::kCarriageReturn;

namespace {
constexpr std::string_view kFixedText = " ERROR IN LINE ";
static_assert(kFixedText.size() == kTemplateNumberOffset);
}  // namespace

void WriteReportTemplate(machine::Interpreter& in, std::uint16_t n) {
  const Position at = machine::kReportTemplate;
  for (std::size_t i = 0; i < kFixedText.size(); ++i) {
    in.image.SetByte(static_cast<Position>(at + i), static_cast<std::uint8_t>(kFixedText[i]));
  }
  // Digits are set from the right, and places left of the number become blanks: 120 gives two
  // blanks and 120, while 0 keeps one digit.
  for (int i = 4; i >= 0; --i) {
    const bool blank = n == 0 && i < 4;
    in.image.SetByte(static_cast<Position>(at + kTemplateNumberOffset + i),
                     static_cast<std::uint8_t>(blank ? ' ' : '0' + n % 10));
    n = static_cast<std::uint16_t>(n / 10);
  }
  in.image.SetByte(static_cast<Position>(at + kTemplateNumberOffset + 5), kCarriageReturn);
}

void WriteDirectReportTemplate(machine::Interpreter& in) {
  WriteReportTemplate(in, 0);
  // Written last, since this carriage return cuts off the text just laid down.
  in.image.SetByte(static_cast<Position>(machine::kReportTemplate + kTemplateDirectLength),
                   kCarriageReturn);
}

}  // namespace tarn::exec
