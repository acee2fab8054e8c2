/*
 * Formats and parses numbers with to_chars and from_chars, which ignore the C locale. Both parsers
 * first strip blanks with trimBlanks and then check the form themselves, so a text with anything
 * left over gives nothing. They part ways on size: a decimal out of range gives nothing, while an
 * integer saturates.
 */
#include "model/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "model/rounding.h"

namespace boxvane {
namespace {

// Strings rather than chars, because two entries take more than one byte; the scans step by the
// length of the match.
constexpr std::array<std::string_view, 8> kBlanks{" ", "\t", "\n", "\r", "\v", "\f",
                                                   "\xC2\xA0", "\xE3\x80\x80"};

// Length of the blank that starts at pos, or 0. At the very end substr yields an empty view that
// matches nothing, which ends the forward scan.
std::size_t blankAt(std::string_view text, std::size_t pos) {
  for (auto blank : kBlanks) {
    if (text.substr(pos, blank.size()) == blank) return blank.size();
  }
  return 0;
}

std::size_t blankEndingAt(std::string_view text, std::size_t end) {
  for (auto blank : kBlanks) {
    // The size test comes first so that the subtraction cannot wrap below zero.
    if (blank.size() <= end && text.substr(end - blank.size(), blank.size()) == blank) {
      return blank.size();
    }
  }
  return 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with at most one point (at least one digit), optional
// exponent. from_chars alone would also take "inf", "nan" and hex forms.
bool isPlainDecimal(std::string_view t) {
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
  // Accepts "5." and ".5" but refuses a lone "." or sign.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    int expDigits = 0;
    for (; i < t.size() && isDigit(t[i]); ++i) ++expDigits;
    if (expDigits == 0) return false;
  }
  // Leftover characters refuse the text: "1.2.3" stops at the second point, at index 3 of 5.
  return i == t.size();
}

}  // namespace

std::string fixedText(double value, int decimals) {
  // Adding zero turns a rounded -0 into 0.
  const double rounded = roundHalfAway(value, decimals) + 0.0;
  // The largest double has 309 digits before the point, so with sign and point about 89 decimals
  // still fit. Beyond the buffer the result is an empty text.
  std::array<char, 400> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                       std::chars_format::fixed, decimals);
  if (ec != std::errc{}) return {};
  return std::string(buffer.data(), end);
}

std::string shortestDecimalText(double value) {
  std::array<char, 64> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (ec != std::errc{}) return {};
  std::string text(buffer.data(), end);
  // The "n" catches inf and nan and the "e" an exponent, so only a bare whole number such as "12"
  // gains ".0".
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

std::string trimBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (std::size_t n = blankAt(text, begin)) begin += n;
  std::size_t end = text.size();
  // Stopping at begin keeps an all-blank text from being trimmed twice over.
  while (end > begin) {
    const std::size_t n = blankEndingAt(text, end);
    if (n == 0) break;
    end -= n;
  }
  return std::string(text.substr(begin, end - begin));
}

std::optional<double> parseDecimal(std::string_view text) {
  const std::string trimmed = trimBlanks(text);
  std::string_view t = trimmed;
  if (!isPlainDecimal(t)) return std::nullopt;
  const bool negative = t.front() == '-';
  // from_chars does not take a leading plus, so either sign is removed here and a minus is applied
  // to the result.
  if (t.front() == '+' || t.front() == '-') t.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (end != t.data() + t.size()) return std::nullopt;
  // Out of range either way (1e400, 1e-400) is no usable number.
  if (ec != std::errc{} || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<long long> parseInteger(std::string_view text) {
  const std::string trimmed = trimBlanks(text);
  std::string_view t = trimmed;
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  constexpr long long kMax = std::numeric_limits<long long>::max();
  long long value = 0;
  // The loop goes on after saturating, so a stray letter behind many digits still refuses the
  // text.
  for (char c : t) {
    if (!isDigit(c)) return std::nullopt;
    const int digit = c - '0';
    // Tests before multiplying, so nothing overflows. From 922337203685477580, a digit 7 gives
    // exactly the maximum, while an 8 exceeds the bound and saturates. Negating the maximum is
    // also in range.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace boxvane
