// The ReportTemplate: the fixed part of every error report and of the STOP
// report, kept in the data segment where INFO(0) reads it too.
//
//   offset  0         1         2
//           0123456789012345678901
//           " ERROR IN LINE nnnnn" CR       program form
//           " ERROR" CR                     direct form
//
// STOP prints it from "IN LINE " on.
#pragma once

#include <cstdint>

#include "machine/interpreter.h"

namespace tarn::exec {

inline constexpr int kTemplateInLineOffset = 7;
inline constexpr int kTemplateNumberOffset = 15;
inline constexpr int kTemplateDirectLength = 6;

// The program form with n right-aligned in the five-character field.
void WriteReportTemplate(machine::Interpreter& in, std::uint16_t n);
// The direct form: the template cut after " ERROR".
void WriteDirectReportTemplate(machine::Interpreter& in);

}  // namespace tarn::exec
