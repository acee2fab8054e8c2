// A stop at level 4 ends the search with the best plan found so far: the
// loads found up to the stop, every one valid, none below level 3's; what
// was not searched yet is left out; a stop before anything was found
// carries no plan.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/plan_job.h"
#include "engine/search_progress.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/modes_test_support.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine::deep {
namespace {

using engine_test::typesOf;
using modes_test::box;
using modes_test::builtIn;

// Asks for a stop at the first report with a best utilisation: a first load
// has been found then, and the deep search goes on from it.
class StopAtFirstBest final : public ProgressSink {
 public:
  explicit StopAtFirstBest(StopFlag& stop) : stop_(stop) {}
  void onProgress(const SearchProgress& progress) override {
    if (progress.bestUtilisation) stop_.request();
  }

 private:
  StopFlag& stop_;
};

PackOptions levelFour(PackingMode mode) {
  PackOptions::Fields f = modes_test::options(mode).fields();
  f.computeLevel = 4;
  return PackOptions(f);
}

const std::vector<PlanItem>& cargo() {
  static const std::vector<PlanItem> items = {PlanItem(box("a", 1200, 800, 900), 20),
                                              PlanItem(box("b", 500, 450, 400), 60),
                                              PlanItem(box("c", 700, 300, 250), 40)};
  return items;
}

// The plan a stop carried; nothing when the run was not stopped or the stop
// carried none (`stopped` tells which).
std::optional<PackingPlan> planStopped(const std::vector<ContainerSpec>& candidates,
                                       const PackOptions& options, StopFlag& stop,
                                       ProgressSink* sink, bool& stopped) {
  stopped = false;
  try {
    Plan(candidates, cargo(), options,
         {.progress = sink, .cancel = CancelToken(stop), .progressInterval = {}},
         {.threads = 2, .deepEffort = 6});
  } catch (const SearchStopped& s) {
    stopped = true;
    return s.best();
  }
  return std::nullopt;
}

// A load may be level 3's, whose blocks number their own rows.
constexpr engine_test::ValidationRules kLevel3Counters{.exactCounters = false};

double placedVolume(const ContainerLoad& load) {
  double v = 0;
  for (const PlacedBox& b : load.placed()) v += b.volumeMm3();
  return v;
}

TEST(DeepStop, AComparisonStoppedInItsFirstTypeHandsBackThatLoadAlone) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  const PackOptions options = levelFour(PackingMode::maxLoad);
  StopFlag stop;
  StopAtFirstBest sink(stop);
  bool stopped = false;
  const std::optional<PackingPlan> best = planStopped(candidates, options, stop, &sink, stopped);
  ASSERT_TRUE(stopped);
  ASSERT_TRUE(best.has_value());
  ASSERT_EQ(best->containers().size(), 1u) << "the second type was not searched";
  const ContainerLoad& load = best->containers().front();
  EXPECT_EQ(load.container().id(), "iso_20gp");
  EXPECT_EQ(engine_test::validateLoad(load, options, typesOf(cargo()), kLevel3Counters),
            std::vector<std::string>{});

  // Never less than level 3 loads in the same container.
  PackOptions::Fields level3 = options.fields();
  level3.computeLevel = 3;
  level3.timeBudgetMs = 600'000;
  const std::vector<ContainerSpec> first = {candidates.front()};
  const PackingPlan three = Plan(first, cargo(), PackOptions(level3), {}, {.threads = 2});
  EXPECT_GE(placedVolume(load), placedVolume(three.containers().front()) - 1e-6);
}

TEST(DeepStop, AFleetStoppedInItsFirstTypeHandsBackThatTypesWholeFleet) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  const PackOptions options = levelFour(PackingMode::multiCargo);
  StopFlag stop;
  StopAtFirstBest sink(stop);
  bool stopped = false;
  const std::optional<PackingPlan> best = planStopped(candidates, options, stop, &sink, stopped);
  ASSERT_TRUE(stopped);
  ASSERT_TRUE(best.has_value());
  EXPECT_TRUE(best->alternatives().empty()) << "the second type was not searched";
  EXPECT_EQ(best->unplacedCount(), 0) << "the fleet of the first type takes everything";
  ASSERT_FALSE(best->containers().empty());
  for (const ContainerLoad& load : best->containers()) {
    EXPECT_EQ(load.container().id(), "iso_20gp");
    EXPECT_EQ(engine_test::validateLoad(load, options, typesOf(cargo()), kLevel3Counters),
              std::vector<std::string>{});
  }
}

TEST(DeepStop, AStopBeforeAnythingWasFoundCarriesNoPlan) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  for (const PackingMode mode : {PackingMode::maxLoad, PackingMode::multiCargo}) {
    SCOPED_TRACE(std::string(memberName(mode)));
    StopFlag stop;
    stop.request();
    bool stopped = false;
    const std::optional<PackingPlan> best =
        planStopped(candidates, levelFour(mode), stop, nullptr, stopped);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(best.has_value());
  }
}

}  // namespace
}  // namespace boxvane::engine::deep
