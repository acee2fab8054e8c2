// Generated one-container jobs: every load must pass the plan validator,
// account for every box requested, placed or left over, and leave over no box
// that a face position would still take.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/fill_run.h"
#include "engine/load_search.h"
#include "model/json.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/generated_jobs.h"
#include "tests/engine/leftover_checker.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine {
namespace {

using engine_test::Job;
using engine_test::JobMaker;

constexpr unsigned kBaseSeed = 20260307;
constexpr int kJobs = 300;

std::string describe(const Job& job) {
  Json items = Json::array();
  for (const auto& item : job.items) items.push_back(toJson(item));
  std::ostringstream text;
  text << "container " << toJson(job.container).dump() << "\noptions " << toJson(job.options).dump()
       << "\nblock " << job.switches.block << " first unit " << job.switches.blockFromFirstUnit
       << " search " << job.search << "\nitems " << items.dump();
  return text.str();
}

// Boxes requested per box id against placed plus left over.
void expectAllAccountedFor(const Job& job, const ContainerLoad& load) {
  std::map<std::string, long long> requested, accounted;
  for (const auto& item : job.items) {
    if (item.quantity() > 0) requested[item.box().id()] += item.quantity();
  }
  for (const auto& b : load.placed()) ++accounted[b.boxId()];
  for (const auto& e : load.unplaced()) accounted[e.boxId()] += e.remainder();
  EXPECT_EQ(accounted, requested);
}

TEST(FillRandom, GeneratedJobsGiveValidCompleteLoads) {
  for (int n = 0; n < kJobs; ++n) {
    const unsigned seed = kBaseSeed + static_cast<unsigned>(n);
    const Job job = JobMaker(seed).make();
    SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + describe(job));
    const ContainerLoad load =
        job.search ? searchContainer(job.container, job.items, job.options,
                                     Stopwatch(engine_test::SteppingClock(0)))
                   : fillContainer(job.container, job.items, job.options, job.switches);
    std::vector<BoxType> types;
    for (const auto& item : job.items) types.push_back(item.box());
    const auto problems =
        engine_test::validateLoad(load, job.options, types, {.exactCounters = false});
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
    expectAllAccountedFor(job, load);
    // Nothing is reported as not fitting while a face position takes it.
    const auto room = engine_test::findRoomForLeftovers(load, job.options, types);
    EXPECT_FALSE(room.has_value()) << *room;
    if (!job.search) {
      EXPECT_EQ(load, fillContainer(job.container, job.items, job.options, job.switches))
          << "not deterministic";
    }
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace boxvane::engine
