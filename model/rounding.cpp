#include "model/rounding.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
  char text[32];
  std::snprintf(text, sizeof text, "%.14e", std::fabs(value));
  // text is "d.dddddddddddddde[+-]XX".
  std::int64_t mantissa = 0;
  for (const char* c = text; *c != 'e'; ++c) {
    if (*c != '.') mantissa = mantissa * 10 + (*c - '0');
  }
  const int exponent = std::atoi(text + 17);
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
