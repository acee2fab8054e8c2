/*
 * Checks the text of a plan file in memory: its exact form for an empty plan, its indentation and
 * its handling of bytes that are not UTF-8.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "export/plan_file.h"
#include "tests/export/fixtures.h"

namespace boxvane::exports {
namespace {

using testing::Box;
using testing::load;
using testing::plan;

TEST(PlanFileText, EmptyPlanByteForByte) {
  const PackingPlan empty = plan({});
  // The time is taken from the plan's own toIso(), so this test fixes where it stands, not how it
  // is written.
  EXPECT_EQ(planFileText(empty),
            "{\n"
            "  \"name\": \"测试方案\",\n"
            "  \"createdAt\": \"" + empty.createdAt().toIso() + "\",\n"
            "  \"computeMs\": 12,\n"
            "  \"containers\": []\n"
            "}");
}

TEST(PlanFileText, IndentsTwoSpacesPerLevelWithoutBom) {
  const PackingPlan p = plan({load("40HQ", {Box{"box_a", "A", 600, 400, 400, 18}})});
  const std::string text = planFileText(p);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.front(), '{');  // no byte-order mark
  // Nesting: plan > containers array > load object > its keys.
  EXPECT_NE(text.find("\n  \"containers\": [\n    {\n      \"container\": {\n        \"id\": "),
            std::string::npos);
  EXPECT_NE(text.find("\n      \"placed\": [\n        {\n          \"boxId\": \"box_a\",\n"),
            std::string::npos);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t indent = line.find_first_not_of(' ');
    // A blank line fails as well: find_first_not_of then gives npos, the largest size_t, which is
    // odd.
    EXPECT_EQ(indent % 2, 0u) << line;
  }
  // Parsing the text back shows that the layout changes nothing in the content.
  EXPECT_EQ(Json::parse(text), toJson(p));
}

TEST(PlanFileText, InvalidUtf8InANameDoesNotFailTheExport) {
  const PackingPlan p = plan({load("40HQ", {Box{"box_a", "bad \xFF name", 1, 1, 1, 1}})});
  std::string text;
  ASSERT_NO_THROW(text = planFileText(p));
  // EF BF BD is U+FFFD, the replacement character, which takes the place of the single bad byte
  // while the rest of the name stays.
  EXPECT_NE(text.find("bad \xEF\xBF\xBD name"), std::string::npos);
}

}  // namespace
}  // namespace boxvane::exports
