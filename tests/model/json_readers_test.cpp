// The tolerant readers: defaults for missing and null, exact JSON types, and
// integers that must fit their field instead of wrapping.

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "model/json.h"

namespace boxvane {
namespace {

// A null member is treated like an absent one: find returns a null pointer for both, and the
// readers give back the fallback. The fallbacks differ from zero, false and the empty string, so a
// reader that returned a blank value would be noticed.
TEST(JsonReaders, MissingOrNullTakesTheFallback) {
  for (const char* text : {R"({})", R"({"k":null})"}) {
    SCOPED_TRACE(text);
    const Json obj = Json::parse(text);
    EXPECT_EQ(json::readString(obj, "k", "dflt"), "dflt");
    EXPECT_EQ(json::readReal(obj, "k", 1.5), 1.5);
    EXPECT_EQ(json::readBool(obj, "k", true), true);
    EXPECT_EQ(json::readInt(obj, "k", 7), 7);
    EXPECT_EQ(json::readInt64(obj, "k", -7), -7);
    EXPECT_EQ(json::readArgb(obj, "k", 0xFF4A90D9u), 0xFF4A90D9u);
    EXPECT_EQ(json::find(obj, "k"), nullptr);
  }
}

TEST(JsonReaders, IntegersAtTheEdgesOfTheirRange) {
  const Json obj = Json::parse(R"({
    "intMin": -2147483648, "intMax": 2147483647,
    "i64Min": -9223372036854775808, "i64Max": 9223372036854775807,
    "argbMax": 4294967295, "argbZero": 0
  })");
  // The limits themselves are accepted. Each fallback differs from the stored value, so a reader
  // that gave up and returned the fallback would fail the check.
  EXPECT_EQ(json::readInt(obj, "intMin", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(json::readInt(obj, "intMax", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(json::readInt64(obj, "i64Min", 0), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(json::readInt64(obj, "i64Max", 0), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(json::readArgb(obj, "argbMax", 1), 0xFFFFFFFFu);
  // A stored zero is a real value and must not be taken for a missing one, which would return the
  // fallback 1.
  EXPECT_EQ(json::readArgb(obj, "argbZero", 1), 0u);
}

TEST(JsonReaders, RealsAcceptIntegers) {
  const Json obj = Json::parse(R"({"a": 600, "b": -3, "c": 18446744073709551615, "d": 0.25})");
  EXPECT_EQ(json::readReal(obj, "a", 0), 600.0);
  EXPECT_EQ(json::readReal(obj, "b", 0), -3.0);
  // This integer is 2^64 - 1, which a double can't hold exactly. It rounds to 2^64, and the
  // literal on the right rounds the same way, so the two are equal.
  EXPECT_EQ(json::readReal(obj, "c", 0), 18446744073709551615.0);
  EXPECT_EQ(json::readReal(obj, "d", 0), 0.25);
}

// The reader is chosen by name because the readers return different types.
struct BadValue {
  const char* value;
  const char* reader;
  const char* message;
};

TEST(JsonReaders, WrongTypesAndOverflowNameTheKey) {
  // The range cases sit where a plain cast would wrap without notice: 18446744073709551615 would
  // become -1 as a signed 64-bit value, 4294967296 would become colour 0, and -1 would become
  // 0xFFFFFFFF. Booleans aren't taken as numbers or numbers as booleans, and 1.0 is no integer
  // even though it is whole.
  const BadValue cases[] = {
      {R"("600")", "real", "k: expected a number"},
      {R"(true)", "real", "k: expected a number"},
      {R"(2.5)", "int", "k: expected an integer"},
      {R"(2.0)", "int", "k: expected an integer"},
      {R"("2")", "int", "k: expected an integer"},
      {R"(3000000000)", "int", "k: integer out of range"},
      {R"(-2147483649)", "int", "k: integer out of range"},
      {R"(18446744073709551615)", "int64", "k: integer out of range"},
      {R"(1.0)", "int64", "k: expected an integer"},
      {R"(4294967296)", "argb", "k: integer out of range"},
      {R"(-1)", "argb", "k: integer out of range"},
      {R"(4.0)", "argb", "k: expected an integer"},
      {R"(1)", "bool", "k: expected a boolean"},
      {R"("true")", "bool", "k: expected a boolean"},
      {R"(5)", "string", "k: expected a string"},
      {R"([])", "string", "k: expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reader) + " <- " + c.value);
    const Json obj = Json::object({{"k", Json::parse(c.value)}});
    const std::string reader = c.reader;
    try {
      // At most one of these branches runs. A reader name that matches none of them falls through
      // to the failure below, so a typo in the table can't pass.
      if (reader == "real") json::readReal(obj, "k", 0);
      if (reader == "int") json::readInt(obj, "k", 0);
      if (reader == "int64") json::readInt64(obj, "k", 0);
      if (reader == "argb") json::readArgb(obj, "k", 0);
      if (reader == "bool") json::readBool(obj, "k", false);
      if (reader == "string") json::readString(obj, "k", "");
      ADD_FAILURE() << "no DecodeError";
    } catch (const DecodeError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// The two functions treat a non-object differently: requireObject throws, while find reports the
// key as absent. A decoder that must refuse such input therefore has to call requireObject before
// it looks up members. A null value is refused as well.
TEST(JsonReaders, NonObjectsAreRejectedOrReadAsEmpty) {
  for (const char* text : {"[]", "[1,2]", "\"s\"", "3", "null", "true"}) {
    SCOPED_TRACE(text);
    const Json value = Json::parse(text);
    EXPECT_THROW(json::requireObject(value, "box"), DecodeError);
    EXPECT_EQ(json::find(value, "k"), nullptr);
  }
}

TEST(JsonReaders, NestedErrorsCarryTheOuterPath) {
  const DecodeError inner("allow: expected a boolean");
  try {
    json::rethrowNested(inner, "rules[2]");
  } catch (const DecodeError& e) {
    // The outer key is joined to the inner path with a dot, except when the inner path starts with
    // an index: "placed" and "[0].x" give placed[0].x.
    EXPECT_STREQ(e.what(), "rules[2].allow: expected a boolean");
  }
  try {
    json::rethrowNested(DecodeError("[0].x: expected a number"), "placed");
  } catch (const DecodeError& e) {
    EXPECT_STREQ(e.what(), "placed[0].x: expected a number");
  }
}

TEST(JsonReaders, RealsAreWrittenAsFloatingPoint) {
  Json obj = Json::object();
  // A plain 600 would be stored as an integer and dumped without a fraction. Passing it through
  // real keeps the type floating, so a field looks the same whether or not its value is whole.
  obj["a"] = json::real(600);
  obj["b"] = json::real(0);
  obj["c"] = json::real(-2.5);
  EXPECT_EQ(obj.dump(), R"({"a":600.0,"b":0.0,"c":-2.5})");
}

}  // namespace
}  // namespace boxvane
