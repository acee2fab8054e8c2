#pragma once
// Numbers to and from the texts the program shows and the user types. Never
// through printf or strtod: the C locale a GUI toolkit installs may use a
// decimal comma.

#include <optional>
#include <string>
#include <string_view>

namespace boxvane {

// Fixed-point with exactly `decimals` digits after the point, rounded half
// away from zero; never "-0".
std::string fixedText(double value, int decimals);

// The shortest text that reads back as the same double; a whole number keeps
// one decimal zero ("12.0").
std::string shortestDecimalText(double value);

// Leading and trailing blanks removed (ASCII white space, no-break and
// ideographic spaces).
std::string trimBlanks(std::string_view text);

// A plain decimal number ("12", "-3.5", ".5", "1e3"), blanks around it
// allowed. Nothing for any other text (hex, "inf", "nan") and for values out
// of the range of a double.
std::optional<double> parseDecimal(std::string_view text);

// An integer with an optional sign, blanks around it allowed. Digits beyond
// the range of long long saturate, so an over-long entry still reads as "very
// large" and the caller's clamp applies.
std::optional<long long> parseInteger(std::string_view text);

// An editor's reading of a field: 0 when the text is not a number.
inline double numberOrZero(std::string_view text) { return parseDecimal(text).value_or(0); }

}  // namespace boxvane
