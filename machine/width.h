// The one build-time setting of the interpreter: the number of mantissa
// bytes of a DecimalNumber.  TARN12 is built with 6, TARN8 with 4; every
// width-dependent count below is derived from it.
#pragma once

#include <cstddef>

#ifndef TARN_MANTISSA_BYTES
#error "TARN_MANTISSA_BYTES must be defined (6 for TARN12, 4 for TARN8)"
#endif

namespace tarn::machine {

inline constexpr int kMantissaBytes = TARN_MANTISSA_BYTES;
static_assert(kMantissaBytes == 6 || kMantissaBytes == 4,
              "only the 12-digit and the 8-digit builds exist");

// Significant decimal digits carried by a number (12 or 8).
inline constexpr int kDigits = 2 * kMantissaBytes;
// Bytes of one stored number: mantissa, sign byte, exponent byte.
inline constexpr int kNumberBytes = kMantissaBytes + 2;
// Offsets of the sign and exponent bytes inside a stored number.
inline constexpr int kSignOffset = kMantissaBytes;
inline constexpr int kExponentOffset = kMantissaBytes + 1;

// Widest print field (31 or 25) and free-form decimals (12 or 8).
inline constexpr int kMaxFieldWidth = kDigits == 12 ? 31 : 25;
// Characters of a string that VAL reads (30 or 24).
inline constexpr int kValScratchLength = kDigits == 12 ? 30 : 24;

// Name of this build, as printed in notices ("TARN12" or "TARN8").
inline constexpr const char* kBuildName = kDigits == 12 ? "TARN12" : "TARN8";

}  // namespace tarn::machine
