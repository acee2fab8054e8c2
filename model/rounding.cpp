#include "model/rounding.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace boxvane {
namespace {

std::int64_t pow10(int n) {
  std::int64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

}  // namespace

double roundHalfAway(double value, int decimals) {
  if (!std::isfinite(value) || value == 0) return value;

  // Take the value as the 15-significant-digit decimal it stands for, so that
  // 2.675 (stored as 2.67499999...) rounds as the 2.675 the user sees.
  // to_chars, not printf: the C locale a GUI toolkit installs may use a
  // decimal comma.
  char text[32];
  const auto written =
      std::to_chars(text, text + sizeof text - 1, std::fabs(value), std::chars_format::scientific, 14);
  *written.ptr = '\0';
  // text is "d.dddddddddddddde[+-]XX".
  std::int64_t mantissa = 0;
  const char* c = text;
  for (; *c != 'e'; ++c) {
    if (*c != '.') mantissa = mantissa * 10 + (*c - '0');
  }
  int exponent = 0;
  std::from_chars(c + (c[1] == '+' ? 2 : 1), written.ptr, exponent);
  // value = mantissa * 10^(exponent - 14); the kept digits end at 10^-decimals.
  const int shift = exponent - 14 + decimals;
  if (shift >= 0) return value;  // no digit beyond the requested precision
  if (-shift > 15) return std::copysign(0.0, value);

  const std::int64_t divisor = pow10(-shift);
  std::int64_t kept = mantissa / divisor;
  if ((mantissa % divisor) * 2 >= divisor) ++kept;

  const double magnitude = decimals > 0 ? static_cast<double>(kept) / std::pow(10.0, decimals)
                                        : static_cast<double>(kept) * std::pow(10.0, -decimals);
  return std::copysign(magnitude, value);
}

}  // namespace boxvane
