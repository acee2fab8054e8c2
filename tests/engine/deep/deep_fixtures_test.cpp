// Small jobs whose best load is known by hand, at level 4.

#include <gtest/gtest.h>

#include <vector>

#include "engine/deep/deep_container.h"
#include "engine/plan_job.h"
#include "engine/work_pool.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine::deep {
namespace {

using engine_test::makeBox;
using engine_test::makeContainer;
using engine_test::onlyOrientations;

PackOptions level4(PackOptions::Fields f = {}) {
  f.mode = PackingMode::maxLoad;
  f.computeLevel = 4;
  f.minSupportRatio = 1.0;
  return PackOptions(f);
}

ContainerLoad planOne(const ContainerSpec& container, const std::vector<PlanItem>& items,
                      const PackOptions& options) {
  const std::vector<ContainerSpec> candidates{container};
  const PackingPlan plan = Plan(candidates, items, options, {}, {.threads = 2, .deepEffort = 4});
  EXPECT_EQ(plan.containers().size(), 1u);
  const ContainerLoad& load = plan.containers().front();
  std::vector<BoxType> types;
  for (const auto& item : items) types.push_back(item.box());
  EXPECT_EQ(engine_test::validateLoad(load, options, types), std::vector<std::string>{});
  return load;
}

// Side view (x right, z up) of a 1200 x 800 x 600 container:
//   +----+----+----+
//   | b  | b  | b  |   b: 400 x 400 x 300, two across
//   +----+----+----+
//   |    a    | a  |   a: 600 x 800 x 300 (lies either way)
//   +---------+----+
// Two a and six b fill it exactly.
TEST(DeepFixtures, TwoTypesThatTileTheContainerFillItCompletely) {
  const ContainerSpec container = makeContainer({.length = 1200, .width = 800, .height = 600});
  const std::vector<PlanItem> items{PlanItem(makeBox("a", {600, 800, 300}), 2),
                                    PlanItem(makeBox("b", {400, 400, 300}), 6)};
  const ContainerLoad load = planOne(container, items, level4());
  EXPECT_EQ(load.placed().size(), 8u);
  EXPECT_DOUBLE_EQ(load.utilization(), 100.0);
  EXPECT_TRUE(load.unplaced().empty());
}

// 900 x 900 x 1400 fits a 1000 x 1000 x 1500 container only standing.
TEST(DeepFixtures, ABoxThatFitsOnlyStandingIsPlacedStanding) {
  const ContainerSpec container = makeContainer({.length = 1000, .width = 1000, .height = 1500});
  const std::vector<PlanItem> items{PlanItem(makeBox("tall", {900, 900, 1400}), 1)};
  const ContainerLoad load = planOne(container, items, level4());
  ASSERT_EQ(load.placed().size(), 1u);
  EXPECT_TRUE(isUpright(load.placed()[0].orientation()));
}

// A 600 x 400 x 800 container takes two 600 x 400 x 400 boxes stacked. The
// heavy one (stack class 150) may carry the light one, not the other way
// round (the light one's rules carry class 100 at most): heavy below.
TEST(DeepFixtures, AStackClassPairIsStackedOnlyTheWayItMayBe) {
  const ContainerSpec container = makeContainer({.length = 600, .width = 400, .height = 800});
  OrientationRule carriesHeavy{.supportStackClass = 150};
  const BoxType heavy = makeBox("heavy", {600, 400, 400}, 80, 150,
                                onlyOrientations({OrientationId::A}, carriesHeavy));
  const BoxType light =
      makeBox("light", {600, 400, 400}, 5, 100, onlyOrientations({OrientationId::A}));
  for (const bool lightFirst : {true, false}) {
    const std::vector<PlanItem> items =
        lightFirst ? std::vector<PlanItem>{PlanItem(light, 1), PlanItem(heavy, 1)}
                   : std::vector<PlanItem>{PlanItem(heavy, 1), PlanItem(light, 1)};
    const ContainerLoad load = planOne(container, items, level4());
    ASSERT_EQ(load.placed().size(), 2u) << "light first " << lightFirst;
    EXPECT_EQ(load.placed()[0].boxId(), "heavy");
    EXPECT_EQ(load.placed()[1].boxId(), "light");
    EXPECT_GT(load.placed()[1].z(), 0);
  }
}

// A 2400-wide container behind a 2000-wide door: boxes 2200 wide across
// cannot go in that way; turned (1000 across) they can.
TEST(DeepFixtures, ADoorNarrowerThanTheContainerKeepsWideBoxesOut) {
  const ContainerSpec container =
      makeContainer({.length = 3000, .width = 2400, .height = 1200, .doorWidth = 2000});
  struct Case {
    const char* name;
    OrientationRules rules;
    int placed;
  };
  const Case cases[] = {
      {"across only", onlyOrientations({OrientationId::A}), 0},
      {"may turn", onlyOrientations({OrientationId::A, OrientationId::C}), 2},
  };
  for (const Case& c : cases) {
    const std::vector<PlanItem> items{
        PlanItem(makeBox("wide", {1000, 2200, 1000}, 10, 100, c.rules), 2)};
    const std::vector<ContainerSpec> candidates{container};
    const PackingPlan plan = Plan(candidates, items, level4(), {}, {.deepEffort = 3});
    int placed = 0;
    for (const auto& load : plan.containers()) {
      for (const auto& b : load.placed()) {
        EXPECT_LE(b.dy(), 2000.5) << c.name;
        ++placed;
      }
    }
    EXPECT_EQ(placed, c.placed) << c.name;
  }
}

// A 1000 mm cube container: eight 500 mm cubes fill it, but the one 600 mm
// cube has the higher priority, so it goes in and the small ones that no
// longer fit beside it stay out.
TEST(DeepFixtures, AHigherPriorityIsNotLeftOutForALowerOne) {
  const ContainerSpec container = makeContainer({.length = 1000, .width = 1000, .height = 1000});
  const std::vector<PlanItem> items{PlanItem(makeBox("low", {500, 500, 500}), 8, 0),
                                    PlanItem(makeBox("high", {600, 600, 600}), 1, 1)};
  PackOptions::Fields f;
  f.loadPriority = LoadPriority::custom;
  WorkPool pool(2);
  const auto load = searchDeepLoad(container, items, level4(f), {.effort = 3}, pool);
  ASSERT_TRUE(load.has_value());
  ASSERT_FALSE(load->placed().empty());
  EXPECT_EQ(load->placed().front().boxId(), "high");
  // Without priorities the eight small cubes fill the container.
  const std::vector<PlanItem> equal{PlanItem(makeBox("low", {500, 500, 500}), 8),
                                    PlanItem(makeBox("high", {600, 600, 600}), 1)};
  const auto plain = searchDeepLoad(container, equal, level4(), {.effort = 3}, pool);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->placed().size(), 8u);
}

// Two boxes of one size that stack in a 600 x 400 x 800 container: both
// loads have the same volume; with heavyFirst the heavy one goes below,
// whichever line comes first.
TEST(DeepFixtures, HeavyFirstPutsTheHeavyBoxBelowAmongEqualLoads) {
  const ContainerSpec container = makeContainer({.length = 600, .width = 400, .height = 800});
  const BoxType heavy = makeBox("heavy", {600, 400, 400}, 90);
  const BoxType light = makeBox("light", {600, 400, 400}, 5);
  PackOptions::Fields f;
  f.loadPriority = LoadPriority::heavyFirst;
  WorkPool pool(1);
  for (const bool lightFirst : {true, false}) {
    const std::vector<PlanItem> items =
        lightFirst ? std::vector<PlanItem>{PlanItem(light, 1), PlanItem(heavy, 1)}
                   : std::vector<PlanItem>{PlanItem(heavy, 1), PlanItem(light, 1)};
    const auto load = searchDeepLoad(container, items, level4(f), {.effort = 2}, pool);
    ASSERT_TRUE(load.has_value());
    ASSERT_EQ(load->placed().size(), 2u);
    EXPECT_EQ(load->placed()[0].boxId(), "heavy") << "light first " << lightFirst;
    EXPECT_EQ(load->placed()[0].z(), 0);
  }
}

// Level 4 never loads less than level 3 (it starts from level 3's load).
TEST(DeepFixtures, LevelFourLoadsAtLeastWhatLevelThreeLoads) {
  const ContainerSpec container = makeContainer({.length = 2400, .width = 1500, .height = 1300});
  const std::vector<PlanItem> items{PlanItem(makeBox("p", {470, 330, 280}), 60),
                                    PlanItem(makeBox("q", {610, 420, 390}), 25),
                                    PlanItem(makeBox("r", {250, 250, 600}), 30)};
  PackOptions::Fields f;
  f.mode = PackingMode::maxLoad;
  f.computeLevel = 3;
  const std::vector<ContainerSpec> candidates{container};
  const PackingPlan three = Plan(candidates, items, PackOptions(f));
  f.computeLevel = 4;
  const PackingPlan four = Plan(candidates, items, PackOptions(f), {}, {.deepEffort = 3});
  ASSERT_EQ(three.containers().size(), 1u);
  ASSERT_EQ(four.containers().size(), 1u);
  EXPECT_GE(four.containers()[0].utilization(), three.containers()[0].utilization());
}

}  // namespace
}  // namespace boxvane::engine::deep

namespace boxvane::engine::deep {
namespace {

struct Stopped {};

// The worker's stop throws from the progress hook; at level 4 the hook is
// told of the search's steps, so a stop ends the computation long before
// its time limit.
TEST(DeepProgress, TheSearchReportsItsStepsAndAHookMayStopIt) {
  const ContainerSpec container = makeContainer({.length = 5900, .width = 2350, .height = 2390});
  const std::vector<PlanItem> items{PlanItem(makeBox("p", {470, 330, 280}), 200),
                                    PlanItem(makeBox("q", {610, 420, 390}), 80)};
  PackOptions::Fields f;
  f.mode = PackingMode::multiCargo;
  f.computeLevel = 4;
  f.timeBudgetMs = 600000;
  int reports = 0;
  SearchHooks hooks;
  hooks.onTrial = [&](const TrialReport& report) {
    EXPECT_EQ(report.container, "test container");
    // As the worker's stop does: every report after the stop throws again.
    if (++reports >= 30) throw Stopped{};
  };
  const std::vector<ContainerSpec> candidates{container};
  EXPECT_THROW(Plan(candidates, items, PackOptions(f), hooks, {.threads = 2}), Stopped);
  // A trial running beside the one that stopped may still report once.
  EXPECT_GE(reports, 30);
  EXPECT_LE(reports, 32);
}

}  // namespace
}  // namespace boxvane::engine::deep

namespace boxvane::engine::deep {
namespace {

class Recording final : public ProgressSink {
 public:
  void onProgress(const SearchProgress& progress) override { seen.push_back(progress); }
  std::vector<SearchProgress> seen;
};

// The compute button shows level 4's fullest load so far and the time left.
TEST(DeepProgress, TheMeterIsToldTheBestUtilisationAndTheTimeLeft) {
  const ContainerSpec container = makeContainer({.length = 3000, .width = 2000, .height = 2000});
  const std::vector<PlanItem> items{PlanItem(makeBox("p", {470, 330, 280}), 120),
                                    PlanItem(makeBox("q", {610, 420, 390}), 40)};
  PackOptions::Fields f;
  f.mode = PackingMode::maxLoad;
  f.computeLevel = 4;
  Recording sink;
  SearchHooks hooks;
  hooks.progress = &sink;
  hooks.progressInterval = std::chrono::milliseconds(0);
  const std::vector<ContainerSpec> candidates{container};
  const PackingPlan plan = Plan(candidates, items, PackOptions(f), hooks, {.deepEffort = 3});
  ASSERT_FALSE(sink.seen.empty());
  const SearchProgress& last = sink.seen.back();
  ASSERT_TRUE(last.bestUtilisation.has_value());
  EXPECT_GT(*last.bestUtilisation, 0);
  EXPECT_LE(*last.bestUtilisation, plan.containers().front().utilization() + 0.1);
  ASSERT_TRUE(last.msLeft.has_value());
  EXPECT_EQ(*last.msLeft, 0);  // a fixed effort has no time limit to count down
}

}  // namespace
}  // namespace boxvane::engine::deep
