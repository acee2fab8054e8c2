// Reading JSON texts: the same values as the library's own parser, and
// failures that name the key and carry none of the library's tags.

#include <gtest/gtest.h>

#include <string>

#include "model/json_text.h"

namespace boxvane {
namespace {

TEST(JsonText, ReadsWhatTheLibraryReads) {
  const char* texts[] = {
      R"({"b":1,"a":[true,null,-2,18446744073709551615,2.5,"x",{}],"c":{"d":[[]]}})",
      R"({"k":1,"k":2})",  // the last of two equal keys, as the library keeps it
      "[]",
      "\"\\u4e2d\"",
      "1e-400",  // underflow is no error: it reads as 0
  };
  for (const char* text : texts) {
    const Json parsed = json::parseText(text, "t");
    EXPECT_EQ(parsed, Json::parse(text)) << text;
    EXPECT_EQ(parsed.dump(), Json::parse(text).dump()) << text;
  }
}

TEST(JsonText, ANumberPastDoubleRangeNamesItsKey) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1e400", "job: number out of range"},
      {R"({"options":{"marginMm":1e400}})", "options.marginMm: number out of range"},
      {R"({"items":[{"box":{}},{"box":{"lengthMm":-1e400}}]})",
       "items[1].box.lengthMm: number out of range"},
      {R"({"a":[1,2,[3,1e999]]})", "a[2][1]: number out of range"},
      {R"({"a":{"b":1},"c":1e400})", "c: number out of range"},
  };
  for (const Case& c : cases) {
    try {
      json::parseText(c.text, "job");
      ADD_FAILURE() << c.text << " was read";
    } catch (const DecodeError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
}

TEST(JsonText, SyntaxErrorsCarryNoLibraryTag) {
  for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "\"\xff\""}) {
    try {
      json::parseText(text, "job");
      ADD_FAILURE() << text << " was read";
    } catch (const DecodeError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("job: invalid JSON: ", 0), 0u) << what;
      EXPECT_EQ(what.find("json.exception"), std::string::npos) << what;
    }
  }
}

TEST(JsonText, PlainMessageDropsTheTagOfLibraryErrorsOnly) {
  try {
    Json(1).at("k");
  } catch (const std::exception& e) {
    EXPECT_EQ(json::plainMessage(e), "cannot use at() with number");
  }
  EXPECT_EQ(json::plainMessage(std::runtime_error("[x] y")), "[x] y");
}

}  // namespace
}  // namespace boxvane
