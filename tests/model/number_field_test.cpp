// Reading typed number fields: decimal commas, refusals that name the field,
// and the plausible ranges.

#include <gtest/gtest.h>

#include "model/number_field.h"

namespace boxvane {
namespace {

// An empty value means the text gives no number at all. The parser answers the same for "" and
// "abc"; telling a blank field from a bad one is left to readNumberField, tested further down.
struct ParseCase {
  const char* text;
  std::optional<double> value;
};

TEST(TypedDecimal, ReadsCommaAsThePoint) {
  // Blanks around the number and the full-width comma are accepted, so " 40，5 " gives 40.5. A
  // second separator leaves no number: "1,000.5" is not taken as a thousand. "0x10" must give
  // nothing, although strtod would read it as 16.
  const ParseCase cases[] = {
      {"40,5", 40.5},     {"40.5", 40.5},   {" 40，5 ", 40.5}, {"12", 12.0},
      {"-3,25", -3.25},   {",5", 0.5},      {"1,000.5", {}},   {"1,2,3", {}},
      {"abc", {}},        {"40,5kg", {}},   {"", {}},          {"0x10", {}},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(parseTypedDecimal(c.text), c.value) << c.text;
  }
}

// Where refusal is set, value is not compared, so those rows leave it empty.
struct FieldCase {
  const char* what;
  const char* text;
  NumberFieldRule rule;
  std::optional<double> value;
  const char* refusal;  // null: accepted
};

TEST(NumberField, RefusesImplausibleValuesNamingTheField) {
  // The limits are inclusive: 1000000 kg passes and 1000000.5 is refused, 10000 cm passes and
  // 10001 is refused. When a rule admits negatives, the limit holds for the size of the number
  // too, so -10001 is refused as beyond 100 m.
  const FieldCase cases[] = {
      {"empty is no value", "", weightKgField("毛重 (kg)"), {}, nullptr},
      {"blanks are no value", "  ", weightKgField("毛重 (kg)"), {}, nullptr},
      {"comma", "18,5", weightKgField("毛重 (kg)"), 18.5, nullptr},
      {"letters", "abc", weightKgField("净重 (kg)"), {}, "「净重 (kg)」请输入数字"},
      {"negative weight", "-5", weightKgField("毛重 (kg)"), {}, "「毛重 (kg)」不能为负数"},
      {"negative price", "-0.01", moneyField("单价"), {}, "「单价」不能为负数"},
      {"zero weight", "0", weightKgField("毛重 (kg)"), 0.0, nullptr},
      {"1000 t", "1000000", weightKgField("最大载重"), 1000000.0, nullptr},
      {"over 1000 t", "1000000.5", weightKgField("皮重"), {},
       "「皮重」不能超过 1000 t"},
      {"100 m", "10000", lengthCmField("长"), 10000.0, nullptr},
      {"over 100 m", "10001", lengthCmField("内长"), {}, "「内长」不能超过 100 m"},
      {"large price", "99999999", moneyField("单柜运费"), 99999999.0, nullptr},
      {"negative allowed", "-1,5",
       NumberFieldRule{"装载尺寸外扩 (cm)", 10000, "100 m", true}, -1.5, nullptr},
      {"negative beyond range", "-10001",
       NumberFieldRule{"装载尺寸外扩 (cm)", 10000, "100 m", true}, {},
       "「装载尺寸外扩 (cm)」不能超过 100 m"},
  };
  for (const FieldCase& c : cases) {
    const FieldReading reading = readNumberField(c.text, c.rule);
    if (c.refusal) {
      // get_if gives null when the reading holds the other alternative, so the ASSERT must come
      // before the dereference.
      const auto* refused = std::get_if<FieldRefusal>(&reading);
      ASSERT_NE(refused, nullptr) << c.what;
      EXPECT_EQ(refused->message, c.refusal) << c.what;
    } else {
      // The accepted alternative is itself an optional: a blank field is accepted and yields no
      // value, which differs from both 0 and a refusal.
      const auto* value = std::get_if<std::optional<double>>(&reading);
      ASSERT_NE(value, nullptr) << c.what;
      EXPECT_EQ(*value, c.value) << c.what;
    }
  }
}

// Counting fields take whole numbers only; what is no number is refused
// rather than read as 0 or 1, and a typed value out of range is held to it.
TEST(IntegerField, RefusesWhatIsNoWholeNumberNamingTheField) {
  // The two numbers are the lowest and highest value a field can yield.
  const IntegerFieldRule ratio{"体积比", 1, 9999};
  const IntegerFieldRule priority{"优先级", 0, 999};
  // Numbers out of range are moved to the nearest bound: "0" becomes 1 under ratio, "12000"
  // becomes 9999, and 21 digits, too many for a long long, become 999. A negative is refused
  // instead of being raised to 0.
  const struct {
    const char* text;
    const IntegerFieldRule& rule;
    std::optional<long long> value;
    const char* refusal;  // null: accepted
  } cases[] = {
      {"", ratio, {}, nullptr},
      {" 12 ", ratio, 12, nullptr},
      {"0", ratio, 1, nullptr},
      {"0", priority, 0, nullptr},
      {"12000", ratio, 9999, nullptr},
      {"123456789012345678901", priority, 999, nullptr},
      {"abc", ratio, {}, "「体积比」请输入整数"},
      {"3a", priority, {}, "「优先级」请输入整数"},
      {"2.5", ratio, {}, "「体积比」请输入整数"},
      {"2,5", priority, {}, "「优先级」请输入整数"},
      {"-5", priority, {}, "「优先级」不能为负数"},
  };
  for (const auto& c : cases) {
    const IntegerReading reading = readIntegerField(c.text, c.rule);
    if (c.refusal) {
      const auto* refused = std::get_if<FieldRefusal>(&reading);
      ASSERT_NE(refused, nullptr) << c.text;
      EXPECT_EQ(refused->message, c.refusal) << c.text;
    } else {
      const auto* value = std::get_if<std::optional<long long>>(&reading);
      ASSERT_NE(value, nullptr) << c.text;
      EXPECT_EQ(*value, c.value) << c.text;
    }
  }
}

TEST(NumberField, NetOverGrossNamesBoth) {
  EXPECT_EQ(netOverGrossText("净重 (kg)", "毛重 (kg)"), "「净重 (kg)」不能大于「毛重 (kg)」");
}

}  // namespace
}  // namespace boxvane
