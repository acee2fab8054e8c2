// Whole plans under every tuning: the scan and the index, one thread and
// four, must give the same answer text (time figures normalised) for each
// mode, with priorities and without, over seeded random jobs.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/answer_times.h"
#include "engine/engine_tuning.h"
#include "engine/worker.h"
#include "tests/engine/modes_test_support.h"

namespace boxvane::engine {
namespace {

using modes_test::box;
using modes_test::builtIn;
using modes_test::container;

struct JobCase {
  PackingMode mode;
  bool prioritised;
  unsigned seed;
  PlacementPolicy policy;
};

// Three or four box types of 4 to 12 boxes each against a small crate and a
// larger container, so that multiCargo needs a few crates and fills them
// unevenly.
std::string randomJob(const JobCase& c) {
  std::mt19937 rng(c.seed);
  std::uniform_int_distribution<int> edge(3, 12);  // x 100 mm
  std::uniform_int_distribution<int> kinds(3, 4);
  std::uniform_int_distribution<int> quantity(4, 12);
  std::uniform_int_distribution<int> kg(5, 80);
  std::vector<PlanItem> items;
  const int n = kinds(rng);
  for (int t = 0; t < n; ++t) {
    const BoxType b = box("t" + std::to_string(t), edge(rng) * 100.0, edge(rng) * 100.0,
                          edge(rng) * 100.0, kg(rng));
    const int priority = c.prioritised && t == n - 1 ? 2 : 0;
    items.emplace_back(b, quantity(rng), priority, 1 + t % 3);
  }
  // The comparison modes size the cargo to each container: a van, not a
  // 20'GP, keeps those jobs small.
  const std::vector<ContainerSpec> candidates = {container("crate", 1800, 1400, 1200, 900),
                                                 c.mode == PackingMode::multiCargo
                                                     ? builtIn("iso_20gp")
                                                     : container("van", 2600, 1600, 1500, 1500)};
  PackOptions::Fields f;
  f.mode = c.mode;
  f.placementPolicy = c.policy;
  f.loadPriority =
      c.prioritised && c.seed % 2 == 0 ? LoadPriority::heavyFirst : LoadPriority::maxUtilization;
  // Generous, so that no tuning runs into it and the trial lists are whole.
  f.timeBudgetMs = 600000;
  return buildJobMessage(candidates, items, PackOptions(f));
}

std::string answerText(const std::string& job, const EngineTuning& tuning) {
  Json answer = Json::parse(runWorkerJob(job, {}, tuning));
  cli::normalizeAnswerTimes(answer);
  return answer.dump(2);
}

TEST(TuningEquality, EveryTuningGivesTheReferenceAnswer) {
  // Two seeded jobs per mode and prioritisation; the policies take turns.
  const PlacementPolicy policies[] = {PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst,
                                      PlacementPolicy::tightest};
  std::vector<JobCase> jobs;
  unsigned seed = 11;
  for (const PackingMode mode : {PackingMode::multiCargo, PackingMode::singleCargo,
                                 PackingMode::volumeRatio, PackingMode::maxLoad}) {
    for (const bool prioritised : {false, true}) {
      for (int k = 0; k < 2; ++k, ++seed) {
        jobs.push_back({mode, prioritised, seed, policies[seed % 3]});
      }
    }
  }
  const EngineTuning reference{.geometry = GeometryKind::scan, .threads = 1};
  const EngineTuning others[] = {
      {.geometry = GeometryKind::index, .threads = 1},
      {.geometry = GeometryKind::scan, .threads = 4},
      {.geometry = GeometryKind::index, .threads = 4},
  };
  for (const auto& c : jobs) {
    const std::string job = randomJob(c);
    SCOPED_TRACE(std::string(memberName(c.mode)) + (c.prioritised ? " prioritised" : "") +
                 " seed " + std::to_string(c.seed) + ", " + std::string(memberName(c.policy)) +
                 "\njob: " + job);
    const std::string expected = answerText(job, reference);
    ASSERT_NE(Json::parse(expected)["plan"]["containers"].size(), 0u);
    for (const auto& tuning : others) {
      EXPECT_EQ(answerText(job, tuning), expected)
          << geometryKindName(tuning.geometry) << ", " << tuning.threads << " threads";
    }
  }
}

}  // namespace
}  // namespace boxvane::engine
