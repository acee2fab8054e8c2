// The deep search over the generated jobs of the validity tests: every load
// it finds must pass the independent validator with exact counters, account
// for every box, and come out the same with 1 and 4 threads.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/deep/deep_container.h"
#include "engine/plan_job.h"
#include "engine/work_pool.h"
#include "model/json.h"
#include "tests/engine/generated_jobs.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine::deep {
namespace {

using engine_test::Job;
using engine_test::JobMaker;

// The first test takes seeds 20260307 to 20260606, one per job; the second starts 1000 higher, at
// 20261307, so the two never run the same seed.
constexpr unsigned kBaseSeed = 20260307;
constexpr int kJobs = 300;

// Goes into the trace beside the seed, so a failure prints the whole job as JSON.
std::string describe(const Job& job) {
  Json items = Json::array();
  for (const auto& item : job.items) items.push_back(toJson(item));
  std::ostringstream text;
  text << "container " << toJson(job.container).dump() << "\noptions " << toJson(job.options).dump()
       << "\nitems " << items.dump();
  return text.str();
}

std::vector<BoxType> typesOf(const Job& job) {
  std::vector<BoxType> types;
  for (const auto& item : job.items) types.push_back(item.box());
  return types;
}

// Sums placed boxes and leftovers by box id and compares whole maps, so a lost box, a surplus one
// or an id nobody asked for all fail. With 5 requested, 3 placed must leave a remainder of 2.
void expectAllAccountedFor(const Job& job, const ContainerLoad& load) {
  std::map<std::string, long long> requested, accounted;
  for (const auto& item : job.items) {
    // Indexing the map would create an entry of 0 for an item of no quantity, and the maps would
    // differ if the load never mentions that id.
    if (item.quantity() > 0) requested[item.box().id()] += item.quantity();
  }
  for (const auto& b : load.placed()) ++accounted[b.boxId()];
  for (const auto& e : load.unplaced()) accounted[e.boxId()] += e.remainder();
  EXPECT_EQ(accounted, requested);
}

TEST(DeepValidity, EveryDeepLoadOfTheGeneratedJobsPassesTheValidator) {
  WorkPool pool(2);
  int invalid = 0;
  for (int n = 0; n < kJobs; ++n) {
    const unsigned seed = kBaseSeed + static_cast<unsigned>(n);
    // A fresh maker per seed keeps each job independent of those before it, so a failing seed can
    // be run alone.
    const Job job = JobMaker(seed).make();
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + describe(job));
    // The search's own load, before any comparison with level 3.
    const auto found = searchDeepLoad(job.container, job.items, job.options, {.effort = 2}, pool);
    // Must end the test here, as the next lines dereference the result.
    ASSERT_TRUE(found.has_value()) << "a box of the search failed the packing state's test";
    const auto problems = engine_test::validateLoad(*found, job.options, typesOf(job));
    if (!problems.empty()) ++invalid;
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
    // Level 4 as a whole: the fuller of level 3 and the search, leftovers listed.
    const ContainerLoad load = deepSearchContainer(job.container, job.items, job.options,
                                                   {.effort = 2}, kDefaultGeometry, pool);
    EXPECT_TRUE(
        engine_test::validateLoad(load, job.options, typesOf(job), {.exactCounters = false})
            .empty());
    expectAllAccountedFor(job, load);
    // EXPECT failures don't leave the loop; returning here reports only the first failing job.
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_EQ(invalid, 0);
}

TEST(DeepValidity, TheSameJobAndEffortGiveTheSamePlanOnOneAndFourThreads) {
  for (int n = 0; n < 40; ++n) {
    const unsigned seed = kBaseSeed + 1000 + static_cast<unsigned>(n);
    Job job = JobMaker(seed).make();
    PackOptions::Fields f = job.options.fields();
    f.computeLevel = 4;
    // Even n gives maxLoad and odd n multiCargo, 20 jobs of each.
    f.mode = n % 2 == 0 ? PackingMode::maxLoad : PackingMode::multiCargo;
    f.maxContainers = 3;
    const PackOptions options(f);
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + describe(job));
    const std::vector<ContainerSpec> candidates{job.container};
    const PackingPlan one = Plan(candidates, job.items, options, {}, {.threads = 1, .deepEffort = 3});
    const PackingPlan four =
        Plan(candidates, job.items, options, {}, {.threads = 4, .deepEffort = 3});
    // Repeating the run on 4 threads catches plans that vary between runs, apart from those that
    // vary with the thread count.
    const PackingPlan again =
        Plan(candidates, job.items, options, {}, {.threads = 4, .deepEffort = 3});
    EXPECT_EQ(one.containers(), four.containers());
    EXPECT_EQ(four.containers(), again.containers());
    EXPECT_EQ(one.name(), four.name());
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace boxvane::engine::deep
