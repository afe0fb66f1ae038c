// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
//
// Any text through ParseValue, and what it yields (and any other float)
// through FormatValue and back.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_checks.h"

namespace kelmora::fuzz {
namespace {

// Expects a finite value of 0 or more and picks the check by its range. Only letter codes are
// parsed back, with a rounding tolerance, because so few characters cannot hold every digit of a
// float.
void CheckText(float value) {
  const std::string text = FormatValue(value);
  if (value == 0) {
    Require(text == "0R   ", "zero is written 0R", text);
  } else if (checks::InLettersRange(value)) {
    Require((text.size() == 4 || text.size() == 5) && checks::IsLetterCode(text), "four or five characters of letter code", text);
    const float back = ParseValue(text);
    Require(checks::ReadsBackWithinRounding(value, text, back), "the text reads back within its rounding", text);
  } else {
    Require(checks::IsExponentText(text) && checks::ExponentTextIsNearest(value, text),
            "beyond the letters, the nearest three digits in exponent form", text);
  }
}

} // namespace
} // namespace kelmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelmora;
  using namespace kelmora::fuzz;
  FuzzedDataProvider provider(data, size);
  const std::string text = provider.ConsumeRandomLengthString();
  // Any 32 bits are a float, infinities and NaNs included; fabs drops the sign. If the text used
  // up the input, this is 0.
  const float other = std::fabs(std::bit_cast<float>(provider.ConsumeIntegral<std::uint32_t>()));

  try {
    const float value = ParseValue(text);
    Require(value >= 0 && std::isfinite(value), "a value of 0 or more", text);
    CheckText(value);
  } catch (const TKelmoraError& error) {
    // Only overflow may be raised, so malformed text must still yield a value.
    Require(error.Kind() == TErrorKind::Overflow && std::string_view(error.what()) == "Floating point overflow",
            "no error but the overflow", text);
  }
  // Outside the try, so an error thrown for a finite float is not caught here.
  if (std::isfinite(other)) CheckText(other);
  return 0;
}
