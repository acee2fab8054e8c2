// The store reads the worker's answer box by box; what it gives must be what
// the whole-value reader gives: the same plans, names shared per type, and
// for a bad answer the same error text.

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/answer_writer.h"
#include "engine/worker.h"
#include "store/answer_reading.h"
#include "tests/model/tricky_plans.h"

namespace boxvane::store {
namespace {

// The error text of `read`, or nothing when it reads.
template <typename Read>
std::optional<std::string> failureOf(Read read) {
  try {
    read();
  } catch (const DecodeError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

TEST(AnswerReadingLean, GivesThePlansTheWholeValueReaderGives) {
  // The worker's answers are valid UTF-8 (its writer refuses anything else).
  const std::vector<PackingPlan> plans = boxvane::testing::trickyPlans();
  for (std::size_t i = 0; i < plans.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string text = engine::answerText(plans[i]);
    const engine::PlanAnswer whole = engine::readAnswer(text);
    const engine::PlanAnswer lean = readAnswerLean(text);
    EXPECT_EQ(lean.plan, whole.plan);
    EXPECT_EQ(lean.alternatives, whole.alternatives);
  }
}

TEST(AnswerReadingLean, BoxesOfATypeShareOneNameAcrossThePlanAndItsAlternatives) {
  using boxvane::testing::trickyLoad;
  using boxvane::testing::trickyPlan;
  const PackingPlan plan = trickyPlan(
      "p", {trickyLoad({"纸箱", "冰箱"}), trickyLoad({"纸箱"})}, {trickyPlan("alt", {trickyLoad({"纸箱"})})});
  const engine::PlanAnswer lean = readAnswerLean(engine::answerText(plan));
  ASSERT_EQ(lean.alternatives.size(), 1u);
  const std::string* carton = &lean.plan.containers()[0].placed()[0].boxName();
  EXPECT_EQ(*carton, "纸箱");
  EXPECT_EQ(&lean.plan.containers()[1].placed()[0].boxName(), carton);
  EXPECT_EQ(&lean.alternatives[0].containers()[0].placed()[0].boxName(), carton);
  EXPECT_NE(&lean.plan.containers()[0].placed()[1].boxName(), carton);
}

// Answers that read and answers that do not, with a fault wherever the box
// reader meets it first or where the order of the faults decides the text.
TEST(AnswerReadingLean, ReadsAndFailsAsTheWholeValueReaderDoes) {
  const std::string box = R"({"boxId":"a","boxName":"甲","x":1.0,"dx":2.0})";
  const std::string load = R"({"container":{"id":"c","name":"C"},"placed":[)" + box + "," + box +
                           R"(],"unplaced":[]})";
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      // These read.
      {"a plan and an alternative", R"({"plan":{"name":"p","containers":[)" + load +
                                        R"(]},"alternatives":[{"name":"q","containers":[)" + load +
                                        "]}]}"},
      {"a bare plan", R"({"name":"p","containers":[)" + load + "]}"},
      {"alternatives before the plan",
       R"({"alternatives":[{"containers":[)" + load + R"(]}],"plan":{"containers":[)" + load + "]}}"},
      {"a box that is only a slot key", R"({"plan":{"containers":[{"container":{"id":"c"},"placed":[{"slot":7}]}]}})"},
      // These fail, each with its own text.
      {"a box of the wrong type", R"({"plan":{"containers":[{"container":{"id":"c"},"placed":[)" +
                                      box + R"(,{"boxId":"b","x":"far"}]}]}})"},
      {"a box that is a number", R"({"plan":{"containers":[{"container":{"id":"c"},"placed":[)" +
                                     box + ",7]}]}}"},
      {"a bad box after a box that is a number",
       R"({"plan":{"containers":[{"container":{"id":"c"},"placed":[7,{"x":"far"}]}]}})"},
      {"a bad container before a bad box",
       R"({"plan":{"containers":[{"container":{"id":5},"placed":[{"x":"far"}]}]}})"},
      {"a bad box before bad unplaced cargo",
       R"({"plan":{"containers":[{"container":{"id":"c"},"unplaced":[{"requested":"x"}],"placed":[{"dz":true}]}]}})"},
      {"a bad plan name after a bad box",
       R"({"plan":{"containers":[{"container":{"id":"c"},"placed":[{"x":"far"}]}],"name":3}})"},
      {"a bad box in an alternative", R"({"plan":{"containers":[)" + load +
                                          R"(]},"alternatives":[{"containers":[{"container":{"id":"c"},"placed":[{"sequence":1.5}]}]}]})"},
      {"a bad box in a plan that is not an object",
       R"({"plan":7,"containers":[{"container":{"id":"c"},"placed":[{"x":"far"}]}]})"},
      {"placed given twice", R"({"plan":{"containers":[{"container":{"id":"c"},"placed":[{"x":"far"}],"placed":[)" +
                                 box + "]}]}}"},
      {"placed that is not an array", R"({"plan":{"containers":[{"container":{"id":"c"},"placed":{"x":1}}]}})"},
      {"a number past a double's range in a box",
       R"({"plan":{"containers":[{"container":{"id":"c"},"placed":[)" + box + R"(,{"x":1e400}]}]}})"},
      {"a cut text", R"({"plan":{"containers":[{"container":{"id":"c"},"placed":[)" + box},
      {"not an object", "[1,2]"},
      {"empty", ""},
  };
  std::set<std::string> failures;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A fixed time, or each read would take its own "now".
    std::string text = c.text;
    for (const std::string opening : {"{\"containers\":", "{\"name\":"}) {
      const std::string dated = "{\"createdAt\":\"2024-01-02T03:04:05.000\"," + opening.substr(1);
      for (std::size_t at = text.find(opening); at != std::string::npos;
           at = text.find(opening, at + dated.size())) {
        text.replace(at, opening.size(), dated);
      }
    }
    std::optional<engine::PlanAnswer> whole;
    const auto wholeFailure = failureOf([&] { whole = engine::readAnswer(text); });
    std::optional<engine::PlanAnswer> lean;
    const auto leanFailure = failureOf([&] { lean = readAnswerLean(text); });
    EXPECT_EQ(leanFailure, wholeFailure);
    if (wholeFailure) failures.insert(*wholeFailure);
    ASSERT_EQ(lean.has_value(), whole.has_value());
    if (whole) {
      EXPECT_EQ(lean->plan, whole->plan);
      EXPECT_EQ(lean->alternatives, whole->alternatives);
    }
  }
  // The four that read, and a different text for each fault ("placed given
  // twice" reads its second list).
  EXPECT_EQ(failures.size(), std::size(cases) - 5);
  EXPECT_TRUE(failures.count("plan.containers[0].placed[1].x: number out of range")) << [&] {
    std::string all;
    for (const auto& f : failures) all += f + "\n";
    return all;
  }();
}

}  // namespace
}  // namespace boxvane::store
