// Golden plans: each job in jobs/ is run through the worker entry and its
// answer, with the time figures normalised, must equal answers/ byte for
// byte. scripts/regenerate-golden.sh rewrites the answers on purpose.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/answer_times.h"
#include "engine/answer_writer.h"
#include "engine/worker.h"
#include "export/plan_file.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::golden {
namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = BOXVANE_GOLDEN_DIR;
const fs::path kActualDir = BOXVANE_GOLDEN_ACTUAL_DIR;

std::vector<std::string> stemsIn(const fs::path& dir) {
  std::vector<std::string> stems;
  if (!fs::is_directory(dir)) return stems;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".json") stems.push_back(entry.path().stem().string());
  }
  std::sort(stems.begin(), stems.end());
  return stems;
}

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The answer as the regeneration script writes it.
std::string normalisedAnswer(const std::string& jobText) {
  Json answer = Json::parse(engine::runWorkerJob(jobText));
  cli::normalizeAnswerTimes(answer);
  return answer.dump(2) + "\n";
}

// Line number (from 1) and both texts of the first line that differs.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected);
  std::istringstream a(actual);
  std::string le;
  std::string la;
  for (int line = 1;; ++line) {
    const bool moreE = static_cast<bool>(std::getline(e, le));
    const bool moreA = static_cast<bool>(std::getline(a, la));
    if (!moreE && !moreA) return "texts differ only in their line ends";
    if (!moreE || !moreA || le != la) {
      return "line " + std::to_string(line) + ": expected '" + (moreE ? le : "<end>") + "', got '" +
             (moreA ? la : "<end>") + "'";
    }
  }
}

TEST(GoldenCorpus, EveryJobHasItsAnswerAndTheCorpusIsComplete) {
  const std::vector<std::string> jobs = stemsIn(kGoldenDir / "jobs");
  EXPECT_GE(jobs.size(), 20u);
  EXPECT_EQ(jobs, stemsIn(kGoldenDir / "answers"));
}

class GoldenPlan : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenPlan, AnswerMatchesByteForByte) {
  const std::string name = GetParam();
  const std::string expected = readFile(kGoldenDir / "answers" / (name + ".json"));
  ASSERT_FALSE(expected.empty()) << "no answer for " << name;
  const std::string actual = normalisedAnswer(readFile(kGoldenDir / "jobs" / (name + ".json")));
  if (actual != expected) {
    fs::create_directories(kActualDir);
    std::ofstream(kActualDir / (name + ".json"), std::ios::binary) << actual;
    ADD_FAILURE() << name << ": " << firstDifference(expected, actual) << "\n(answer written to "
                  << (kActualDir / (name + ".json")).string() << ")";
  }
}

// The answer and the plan file are streamed, not dumped from a tree: the
// bytes must be those of the dump, plan by plan.
TEST_P(GoldenPlan, StreamedAnswerAndPlanFileAreTheDumpedBytes) {
  const std::string name = GetParam();
  const PackingPlan plan = engine::planOfJob(readFile(kGoldenDir / "jobs" / (name + ".json")));
  EXPECT_EQ(engine::answerText(plan), engine::answerJson(plan).dump()) << name;
  EXPECT_EQ(exports::planFileText(plan),
            toJson(plan).dump(2, ' ', false, Json::error_handler_t::replace))
      << name;
  for (const auto& alternative : plan.alternatives()) {
    EXPECT_EQ(exports::planFileText(alternative),
              toJson(alternative).dump(2, ' ', false, Json::error_handler_t::replace))
        << name << ", " << alternative.name();
  }
}

// A blessed answer must still be a valid load in every container, so a
// regeneration cannot enshrine a broken plan.
TEST_P(GoldenPlan, EveryLoadIsValid) {
  const std::string name = GetParam();
  const engine::Job job = engine::decodeJob(readFile(kGoldenDir / "jobs" / (name + ".json")));
  std::vector<BoxType> types;
  for (const auto& item : job.items) types.push_back(item.box());
  const engine::PlanAnswer answer =
      engine::readAnswer(readFile(kGoldenDir / "answers" / (name + ".json")));
  std::vector<PackingPlan> plans = answer.alternatives;
  plans.insert(plans.begin(), answer.plan);
  for (const auto& plan : plans) {
    for (std::size_t i = 0; i < plan.containers().size(); ++i) {
      EXPECT_EQ(engine_test::validateLoad(plan.containers()[i], job.options, types,
                                          {.exactCounters = false}),
                std::vector<std::string>{})
          << plan.name() << ", container " << i + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Jobs, GoldenPlan, ::testing::ValuesIn(stemsIn(kGoldenDir / "jobs")),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace boxvane::golden
