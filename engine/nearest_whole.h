#pragma once
// std::llround without the library call: the engine rounds coordinates to
// whole millimetres for every key it files points and tops under.

#include <cmath>

namespace boxvane::engine {

// Nearest integer, halves away from zero; exactly std::llround(v).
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

}  // namespace boxvane::engine
