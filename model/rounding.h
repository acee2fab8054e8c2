#pragma once
// The one rounding rule of the program: half away from zero.

#include <cmath>

namespace boxvane {

// Nearest integer, halves away from zero: std::llround(v) as the C library
// defines it, without the call. mingw-w64's runtime adds one half and
// floors, so it rounds 0.49999999999999994 up; this gives 0 on every
// platform.
inline long long nearestWhole(double v) {
  // Beyond this the cast below is undefined; NaN fails the test too.
  if (!(std::fabs(v) < 4.0e18)) return std::llround(v);
  const auto truncated = static_cast<long long>(v);
  // Exact: the fractional part of a double is itself a double.
  const double fraction = v - static_cast<double>(truncated);
  if (fraction >= 0.5) return truncated + 1;
  if (fraction <= -0.5) return truncated - 1;
  return truncated;
}

// round(2.5) == 3, round(-2.5) == -3; with decimals, round(12.345, 2) == 12.35
// (decided on the decimal value, so binary noise does not flip a half).
double roundHalfAway(double value, int decimals = 0);

// Rounded to one decimal, as every shown or drawn percentage is.
inline double roundPercent(double value) { return roundHalfAway(value, 1); }

}  // namespace boxvane
