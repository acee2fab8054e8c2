#pragma once
// Reading and writing the numbers of the editors and cards. Plain C++: the
// C locale a GUI toolkit installs may use a decimal comma, so nothing here
// goes through printf or strtod.

#include <optional>
#include <string>
#include <string_view>

namespace boxvane::screens {

// Fixed-point with exactly `decimals` digits, rounded half away from zero;
// never "-0".
std::string fixedText(double value, int decimals);

// Leading and trailing blanks removed (ASCII white space, no-break and
// ideographic spaces).
std::string trimBlanks(std::string_view text);

// A decimal number such as "12", "-3.5", ".5", "1e3", with blanks around it
// allowed. Nothing for any other text, and for infinities and NaN, which no
// field of the program can hold.
std::optional<double> parseDecimal(std::string_view text);

// The editors' reading of a field: 0 when the text is not a number.
inline double numberOrZero(std::string_view text) { return parseDecimal(text).value_or(0); }

}  // namespace boxvane::screens
