// The streamed answer against dumping its tree: the same bytes for every
// tricky plan, compact and indented, with the command's extra members after
// the alternatives; text that is not valid UTF-8 fails as the dump does.

#include "engine/answer_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/worker.h"
#include "tests/model/tricky_plans.h"

namespace boxvane::engine {
namespace {

std::string written(const PackingPlan& plan, const AnswerLayout& layout) {
  std::ostringstream out;
  writeAnswer(out, plan, layout);
  return out.str();
}

TEST(AnswerWriter, EveryPlanGivesTheBytesOfTheDumpedAnswer) {
  const Json weight = Json::parse(R"({"limits":{"a":1.5},"containers":[{"x":[],"y":{}}]})");
  for (const auto& plan : testing::trickyPlans()) {
    for (int indent : {-1, 2}) {
      Json tree = answerJson(plan);
      EXPECT_EQ(written(plan, {.indent = indent}), tree.dump(indent))
          << "'" << plan.name() << "', indent " << indent;
      tree["weight"] = weight;
      tree["empty"] = Json::array();
      EXPECT_EQ(written(plan, {.indent = indent, .extra = {{"weight", weight},
                                                           {"empty", Json::array()}}}),
                tree.dump(indent))
          << "'" << plan.name() << "' with extra members, indent " << indent;
    }
    EXPECT_EQ(answerText(plan), answerJson(plan).dump()) << "'" << plan.name() << "'";
    EXPECT_EQ(readAnswer(answerText(plan)).plan, readAnswer(answerJson(plan).dump()).plan);
  }
}

TEST(AnswerWriter, TextThatIsNotUtf8FailsAsTheDumpDoes) {
  for (const auto& plan : testing::invalidUtf8Plans()) {
    EXPECT_THROW(answerJson(plan).dump(), Json::type_error);
    EXPECT_THROW(answerText(plan), Json::type_error) << "'" << plan.name() << "'";
  }
}

}  // namespace
}  // namespace boxvane::engine
