#pragma once
// Reading what the user typed into number fields and writing numbers back
// the way the cargo and setup screens show them. No Qt: unit-tested alone.

#include <optional>
#include <string>
#include <string_view>

namespace boxvane::screens::cargo {

// A plain decimal number ("60", "-0.5", ".5", "6e1"), blanks around it
// allowed. Nothing for any other text, and for values beyond the range of a double.
std::optional<double> readDecimal(std::string_view text);

// An integer with an optional sign, blanks around it allowed. Digits beyond
// the range of long long saturate, so an over-long entry still reads as
// "very large" and the caller's clamp applies.
std::optional<long long> readInteger(std::string_view text);

// Fixed-point with exactly `decimals` digits after the point, rounded half
// away from zero; never "-0". Independent of the C locale, which a GUI
// toolkit may set to one with a decimal comma.
std::string fixedText(double value, int decimals);

// The shortest text that reads back as the same double; a whole number
// keeps one decimal zero ("12.0").
std::string shortestDecimalText(double value);

}  // namespace boxvane::screens::cargo
