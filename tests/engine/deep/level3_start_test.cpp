// The level-3 searches level 4 starts from, under its hard time limit: a
// deadline cuts them short with the best trial that ended, nothing when
// none did, and a stop still ends them; never cut, they give level 3's own
// answer.

#include "engine/deep/level3_start.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/load_search.h"
#include "engine/multi_container.h"
#include "tests/engine/deep/held_clock.h"
#include "tests/engine/modes_test_support.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine::deep {
namespace {

using modes_test::box;
using modes_test::builtIn;

// Three lines, so the level-3 search has several loops of trials.
const std::vector<PlanItem>& cargo() {
  // Built on the first call and shared by both searches and by types(), so every test packs the
  // same 58 boxes.
  static const std::vector<PlanItem> items = {PlanItem(box("a", 1200, 800, 900), 8),
                                              PlanItem(box("b", 500, 450, 400), 30),
                                              PlanItem(box("c", 700, 300, 250), 20)};
  return items;
}

// The box types in the order of the cargo lines, as the validator takes them to check a load
// against.
std::vector<BoxType> types() {
  std::vector<BoxType> out;
  for (const auto& item : cargo()) out.push_back(item.box());
  return out;
}

// Takes the shared test options for the mode and changes only the level, so a level-3 copy made
// from them differs in nothing else that matters.
PackOptions levelFour(PackingMode mode) {
  PackOptions::Fields f = modes_test::options(mode).fields();
  f.computeLevel = 4;
  return PackOptions(f);
}

// How each case is brought about: never sets the deadline to INT64_MAX, afterFirstTrial moves the
// clock from within onTrial, and beforeAnyTrial moves it before the search is called.
enum class Cut { never, afterFirstTrial, beforeAnyTrial };

struct Case {
  const char* name;
  Cut cut;
  bool found;  // a load comes back
  int trials;  // trials ended, -1: every trial of the search
};

const Case kCases[] = {
    {"never cut: level 3's own answer", Cut::never, true, -1},
    {"cut after the first trial: that trial's load", Cut::afterFirstTrial, true, 1},
    {"cut before any trial: nothing", Cut::beforeAnyTrial, false, 0},
};

TEST(Level3Start, ADeadlineCutsTheSearchShortWithTheBestTrialThatEnded) {
  const ContainerSpec container = builtIn("iso_20gp");
  const PackOptions options = levelFour(PackingMode::maxLoad);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HeldClock clock;
    const ScopedClock scoped(clock);
    const Stopwatch watch;
    // Moved only after the watch was made at 0, so 20'000 microseconds count as 20 ms gone, past
    // the 10 ms deadline, when the search begins.
    if (c.cut == Cut::beforeAnyTrial) clock.micros = 20'000;
    int trials = 0;
    const Level3Limits limits{
        .watch = &watch,
        .budgetMs = 5,
        .deadlineMs = c.cut == Cut::never ? INT64_MAX : 10,
        .onTrial =
            [&] {
              ++trials;
              // The first trial took long: the deadline passes after it.
              if (c.cut == Cut::afterFirstTrial) clock.micros = 100'000;
            },
    };
    // One thread keeps the count exact: with more, other trials could be under way when the first
    // one moves the clock, and trials is a plain int.
    WorkPool pool(1);
    const std::optional<ContainerLoad> load =
        level3Load(container, cargo(), options, limits, kDefaultGeometry, pool);
    ASSERT_EQ(load.has_value(), c.found);
    // An uncut search may run however many trials it likes; only the cut cases fix the number, 1
    // or 0.
    if (c.trials >= 0) {
      EXPECT_EQ(trials, c.trials);
    }
    if (!load) continue;
    EXPECT_FALSE(load->placed().empty());
    EXPECT_TRUE(engine_test::validateLoad(*load, options, types(), {.exactCounters = false}).empty());
    if (c.cut == Cut::never) {
      // The reference run gets the same 5 ms budget, and as nothing moves the clock in this case,
      // no time passes for either search. Equal boxes therefore do not depend on how fast the
      // machine is.
      PackOptions::Fields level3 = options.fields();
      level3.computeLevel = 3;
      level3.timeBudgetMs = 5;
      EXPECT_EQ(load->placed(),
                searchContainer(container, cargo(), PackOptions(level3), watch, {},
                                kDefaultGeometry, pool)
                    .placed());
    }
  }
}

TEST(Level3Start, AFleetCutAfterItsFirstTrialKeepsThatFleet) {
  HeldClock clock;
  const ScopedClock scoped(clock);
  const Stopwatch watch;
  int trials = 0;
  const Level3Limits limits{.watch = &watch,
                            .budgetMs = 5,
                            .deadlineMs = 10,
                            .onTrial = [&] {
                              ++trials;
                              // Sets 100 ms outright, ten times the deadline, so the fleet of the
                              // first trial is the only one that can come back.
                              clock.micros = 100'000;
                            }};
  WorkPool pool(1);
  const std::optional<PackingPlan> fleet =
      level3Fleet(builtIn("iso_20gp"), cargo(), levelFour(PackingMode::multiCargo), limits,
                  kDefaultGeometry, pool);
  ASSERT_TRUE(fleet.has_value());
  EXPECT_EQ(trials, 1);
  int placed = 0;
  for (const auto& load : fleet->containers()) {
    placed += static_cast<int>(load.placed().size());
    EXPECT_TRUE(engine_test::validateLoad(load, levelFour(PackingMode::multiCargo), types(),
                                          {.exactCounters = false})
                    .empty());
  }
  // Summed over all containers, since one load alone need not hold the 58 boxes.
  EXPECT_EQ(placed, 8 + 30 + 20);  // a fleet takes every box
}

TEST(Level3Start, AStopStillEndsTheSearch) {
  HeldClock clock;
  const ScopedClock scoped(clock);
  const Stopwatch watch;
  StopFlag stop;
  // Budget and deadline lie at 1,000,000 ms and the clock stands still, so the stop asked for by
  // the first trial is all that can cut this search.
  const Level3Limits limits{.watch = &watch,
                            .budgetMs = 1'000'000,
                            .deadlineMs = 1'000'000,
                            .cancel = CancelToken(stop),
                            .onTrial = [&] { stop.request(); }};
  WorkPool pool(1);
  // A stop throws even though a trial has ended by then, whereas a deadline at the same point
  // returns that trial's load.
  EXPECT_THROW(level3Load(builtIn("iso_20gp"), cargo(), levelFour(PackingMode::maxLoad), limits,
                          kDefaultGeometry, pool),
               SearchStopped);
}

}  // namespace
}  // namespace boxvane::engine::deep
