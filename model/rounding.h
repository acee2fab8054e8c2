#pragma once
// The one rounding rule of the program: half away from zero.

namespace boxvane {

// round(2.5) == 3, round(-2.5) == -3; with decimals, round(12.345, 2) == 12.35
// (decided on the decimal value, so binary noise does not flip a half).
double roundHalfAway(double value, int decimals = 0);

// Rounded to one decimal, as every shown or drawn percentage is.
inline double roundPercent(double value) { return roundHalfAway(value, 1); }

}  // namespace boxvane
