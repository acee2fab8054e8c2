/*
 * Turns typed text into numbers and numbers into text, using from_chars and to_chars, which ignore
 * the C locale. Both readers trim blanks and accept the text only as a whole. readDecimal checks
 * the shape first and refuses values out of range, while readInteger walks the digits itself and
 * saturates.
 */
#include "screens/cargo/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "model/rounding.h"

namespace boxvane::screens::cargo {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with at most one point (at least one digit), optional
// exponent. from_chars alone would also take "inf", "nan" and hex forms.
bool isPlainDecimal(std::string_view t) {
  // Each part moves i on, and only text used up to its end passes: "6e1" does, "6e" lacks exponent
  // digits, and "1.2.3" stops at the second point.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  int digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (isDigit(t[i])) {
      ++digits;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    int expDigits = 0;
    for (; i < t.size() && isDigit(t[i]); ++i) ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == t.size();
}

}  // namespace

std::optional<double> readDecimal(std::string_view text) {
  std::string_view t = trimmed(text);
  if (!isPlainDecimal(t)) return std::nullopt;
  // t holds at least one digit here, so front() is valid. from_chars takes no leading plus, so the
  // sign is cut off and applied at the end.
  const bool negative = t.front() == '-';
  if (t.front() == '+' || t.front() == '-') t.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (end != t.data() + t.size()) return std::nullopt;
  // Out of range either way (1e400, 1e-400) is no usable number.
  if (ec != std::errc{}) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<long long> readInteger(std::string_view text) {
  std::string_view t = trimmed(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  constexpr long long kMax = std::numeric_limits<long long>::max();
  long long value = 0;
  for (char c : t) {
    if (!isDigit(c)) return std::nullopt;
    const int digit = c - '0';
    // The test comes before the multiplication, so nothing overflows. After 922337203685477580, a
    // 7 gives kMax exactly and an 8 saturates; once at kMax, value stays there.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  // The lowest result is -kMax, so the negation can't overflow.
  return negative ? -value : value;
}

std::string fixedText(double value, int decimals) {
  double rounded = roundHalfAway(value, decimals);
  if (rounded == 0) rounded = 0;  // drops the sign of -0
  // The largest double has 309 digits before the point, which leaves room for a sign, the point
  // and 89 decimals.
  char buffer[400];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
  if (ec != std::errc{}) return {};
  return std::string(buffer, end);
}

std::string shortestDecimalText(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) return {};
  std::string text(buffer, end);
  // "12" becomes "12.0", while "1e+20" is left alone; the n in the set does the same for "inf" and
  // "nan".
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

}  // namespace boxvane::screens::cargo
