/*
 * Converts between numbers and text with std::to_chars and std::from_chars, which ignore the
 * locale. Reading trims blanks from both ends first and then accepts the text only if all that
 * remains is one finite number.
 */
#include "screens/containers/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include "model/rounding.h"

namespace boxvane::screens {
namespace {

// Some blanks take several bytes in UTF-8, so the scans compare whole sequences and move on by the
// length of the match, not by one byte.
constexpr std::array<std::string_view, 8> kBlanks{" ", "\t", "\n", "\r", "\v", "\f",
                                                   "\xC2\xA0", "\xE3\x80\x80"};

std::size_t blankAt(std::string_view text, std::size_t pos) {
  for (auto blank : kBlanks) {
    // At the end of the text substr yields an empty view, which matches no blank; the 0 returned
    // then stops the caller's loop.
    if (text.substr(pos, blank.size()) == blank) return blank.size();
  }
  return 0;
}

std::size_t blankEndingAt(std::string_view text, std::size_t end) {
  for (auto blank : kBlanks) {
    // The size test comes first because the unsigned subtraction would wrap around near the start
    // of the text.
    if (blank.size() <= end && text.substr(end - blank.size(), blank.size()) == blank) {
      return blank.size();
    }
  }
  return 0;
}

}  // namespace

std::string fixedText(double value, int decimals) {
  double rounded = roundHalfAway(value, decimals);
  // Negative zero compares equal to 0, so this assignment replaces it with positive zero.
  if (rounded == 0) rounded = 0;  // no "-0"
  // The largest double has 309 digits before the point; with sign and point that leaves room for
  // 89 decimals.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rounded,
                                    std::chars_format::fixed, decimals);
  return std::string(buffer.data(), result.ptr);
}

std::string trimBlanks(std::string_view text) {
  std::size_t begin = 0;
  while (std::size_t n = blankAt(text, begin)) begin += n;
  std::size_t end = text.size();
  while (end > begin) {
    const std::size_t n = blankEndingAt(text, end);
    if (n == 0) break;
    end -= n;
  }
  return std::string(text.substr(begin, end - begin));
}

std::optional<double> parseDecimal(std::string_view text) {
  const std::string trimmed = trimBlanks(text);
  std::string_view digits = trimmed;
  // from_chars takes a minus sign but no plus sign.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // Without this test "+-5" would be read as -5 once its plus sign is gone.
    if (!digits.empty() && digits.front() == '-') return std::nullopt;
  }
  if (digits.empty()) return std::nullopt;
  double value = 0;
  const auto result =
      std::from_chars(digits.data(), digits.data() + digits.size(), value,
                      std::chars_format::general);
  // Parsing stops at the first character that does not fit, so "12 kg" ends early and is refused
  // instead of being read as 12.
  if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size()) {
    return std::nullopt;
  }
  // from_chars accepts words such as "inf" and "nan", so they have to be filtered out here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace boxvane::screens
