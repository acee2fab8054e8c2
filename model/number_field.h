#pragma once
// Reading one number field of an editor as the user typed it: a decimal comma
// counts as the point, text that is no number is refused, and so is a value
// no real cargo or container has. Every refusal names its field, so the user
// sees which entry to correct.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace boxvane {

// The plausible range of one field, in the unit it is typed in.
struct NumberFieldRule {
  std::string field;  // the field's label as shown, e.g. "毛重 (kg)"
  double max = 0;     // largest plausible value; 0: no upper limit
  std::string maxText{};  // the limit as the message says it, e.g. "100 m"
  bool allowNegative = false;
};

// Lengths are typed in centimetres and stop at 100 m; weights in kilograms
// stop at 1,000 t; prices and freight have no upper limit.
NumberFieldRule lengthCmField(std::string field);
NumberFieldRule weightKgField(std::string field);
NumberFieldRule moneyField(std::string field);

// A decimal number as typed: "40,5" and "40，5" read as 40.5, blanks around
// it allowed. Nothing for any other text.
std::optional<double> parseTypedDecimal(std::string_view text);

struct FieldRefusal {
  std::string message;
  bool operator==(const FieldRefusal&) const = default;
};

// An empty text reads as no value (the caller's default applies); a number
// inside the rule's range as that number; anything else is refused.
using FieldReading = std::variant<std::optional<double>, FieldRefusal>;
FieldReading readNumberField(std::string_view text, const NumberFieldRule& rule);

// A field that counts (a volume ratio, a priority): whole numbers only.
struct IntegerFieldRule {
  std::string field;  // the field's label as shown, e.g. "体积比"
  long long min = 0;
  long long max = 0;
};

// An empty text reads as no value; an integer as that integer held to
// min..max (an over-long entry reads as the maximum); a negative number and
// anything that is no whole number ("abc", "2.5", "2,5") are refused with a
// message that names the field.
using IntegerReading = std::variant<std::optional<long long>, FieldRefusal>;
IntegerReading readIntegerField(std::string_view text, const IntegerFieldRule& rule);

// The refusal texts, for callers that check more than one field together.
std::string notANumberText(const std::string& field);
std::string notAnIntegerText(const std::string& field);
std::string negativeText(const std::string& field);
std::string tooLargeText(const std::string& field, const std::string& maxText);
std::string netOverGrossText(const std::string& netField, const std::string& grossField);

}  // namespace boxvane
