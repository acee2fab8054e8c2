// The boxes a fill is sure to place, known before packing: worked-out cases,
// the fill itself as the oracle on generated jobs, and the comparison modes
// refusing a job past the placed-box limit before a single box is placed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_limits.h"
#include "engine/fill_run.h"
#include "engine/plan_job.h"
#include "engine/sure_placements.h"
#include "model/json.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::ContainerDims;
using engine_test::makeBox;
using engine_test::makeContainer;
using engine_test::optionsFor;

constexpr double kKm = 1e6;  // mm

// The default applies only when no argument is given. A caller that passes dimensions replaces all
// of them, so each such call below names length, width and height itself.
ContainerSpec hall(ContainerDims d = {.length = kKm, .width = kKm, .height = kKm}) {
  return makeContainer(d);
}

// The qualified call reaches the shared helper; without the namespace this function would call
// itself without end.
OrientationRules everyOrientation(OrientationRule base) {
  return engine_test::everyOrientation(base);
}

// Checks the count against answers worked out by hand. An expected 0 means that nothing is
// promised, not that nothing would be placed: two lines of 30 small boxes in a huge hall give 0 as
// well.
TEST(SurePlacedBoxes, WorkedOutCases) {
  const BoxType cube = makeBox("mm", {1, 1, 1}, 0.001);
  const PackOptions bbl = optionsFor(PlacementPolicy::bottomBackLeft);
  const PackOptions back = optionsFor(PlacementPolicy::backFirst);
  // 2 x 5 x 1: orientation A is 5 mm across, B 1 mm across and 5 mm high.
  const BoxType flat = makeBox("flat", {2, 5, 1}, 1);
  OrientationRule rowOf7;
  rowOf7.maxPlaceHorz = 7;
  struct Case {
    const char* what;
    ContainerSpec container;
    std::vector<PlanItem> items;
    PackOptions options;
    std::int64_t sure;
  };
  // Where a row is worked out, the tightest bound decides. For the flat box, a width of 1003 mm
  // takes 200 boxes of 5 mm across (1003 / 5 = 200.6), and a payload of 50.5 takes 50 boxes of
  // weight 1. With a door 4 mm wide the 5 mm side no longer passes, so B gives 1003 boxes of 1 mm;
  // with the door check off it is 200 again. Lines with a quantity of 0 or -4 drop out, which
  // leaves one line of 30.
  const std::vector<Case> cases = {
      {"a row of a million across a 1 km hall", hall(), {PlanItem(cube, 1000000000)}, bbl, 1000000},
      {"backFirst lays the same row", hall(), {PlanItem(cube, 1000000000)}, back, 1000000},
      {"fewer boxes than the row", hall(), {PlanItem(cube, 12)}, bbl, 12},
      {"empty lines do not count", hall(),
       {PlanItem(cube, 0), PlanItem(cube, 30), PlanItem(flat, -4)}, bbl, 30},
      {"two lines: not worked out", hall(), {PlanItem(cube, 30), PlanItem(flat, 30)}, bbl, 0},
      {"tightest: not worked out", hall(), {PlanItem(cube, 30)},
       optionsFor(PlacementPolicy::tightest), 0},
      {"a container the block builder takes", engine_test::preset("iso_40hq"),
       {PlanItem(cube, 1000000000)}, bbl, 0},
      {"the across limit ends the row",
       hall(),
       {PlanItem(makeBox("r", {1, 1, 1}, 1, kDefaultStackClass, everyOrientation(rowOf7)), 99)},
       bbl, 7},
      {"the payload ends the row", hall({.length = kKm, .width = kKm, .height = kKm,
                                         .payloadKg = 50.5}),
       {PlanItem(flat, 1000)}, bbl, 50},
      {"the width ends the row", hall({.length = kKm, .width = 1003, .height = kKm}),
       {PlanItem(flat, 1000)}, bbl, 200},
      {"a door too narrow for A: the row of B", hall({.length = kKm, .width = 1003, .height = kKm,
                                                     .doorWidth = 4}),
       {PlanItem(flat, 5000)}, bbl, 1003},
      {"the door check off: A again", hall({.length = kKm, .width = 1003, .height = kKm,
                                           .doorWidth = 4}),
       {PlanItem(flat, 5000)}, optionsFor(PlacementPolicy::bottomBackLeft,
                                          {.enableDoorCheck = false}), 200},
      {"boxes below a millimetre: not worked out", hall(),
       {PlanItem(makeBox("dust", {0.4, 1, 1}), 1000)}, bbl, 0},
      {"no orientation fits", hall({.length = kKm, .width = 3, .height = kKm}),
       {PlanItem(makeBox("wide", {5, 5, 5}), 10)}, bbl, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(surePlacedBoxes(c.container, c.items, c.options), c.sure) << c.what;
  }
}

// The fill is the oracle: it places at least the sure count, and that many
// stand at the far wall on the floor.
TEST(SurePlacedBoxes, NeverMoreThanTheFillPlaces) {
  constexpr unsigned kSeed = 20261220;
  int worked = 0;
  for (unsigned n = 0; n < 150; ++n) {
    // A generator of its own for each job, so a job depends on its seed alone and not on how many
    // values the jobs before it drew.
    engine_test::Random random(kSeed + n);
    // The length never bounds these fills: at most 40 boxes of at most 25.5 mm reach 1020 mm even
    // end to end. Width, height, door, payload and rules are left to decide.
    const double length = 100001 + random.between(0, 5000);
    const double width = random.between(3, 120) + random.pick({0.0, 0.3, 0.5, 0.7});
    const double height = random.between(3, 60);
    OrientationRule rule;
    if (random.chance(30)) rule.maxPlaceHorz = random.between(1, 20);
    if (random.chance(10)) rule.maxPlaceVert = random.between(0, 2);
    if (random.chance(10)) rule.maxPlaceDeep = random.between(0, 2);
    std::vector<OrientationRule> rules;
    // Every orientation gets the same limits but its own draw for being allowed, so a box may keep
    // some of its orientations, or none.
    for (const auto& row : kOrientations) {
      OrientationRule r = rule;
      r.id = row.member;
      r.allow = random.chance(70);
      rules.push_back(r);
    }
    const BoxType box = makeBox(
        "b" + std::to_string(n),
        {random.between(1, 25) + random.pick({0.0, 0.25, 0.5}), random.between(1, 25) * 1.0,
         random.between(1, 25) + random.pick({0.0, 0.4})},
        random.between(0, 5), kDefaultStackClass, OrientationRules::fromList(rules));
    // Door sides and payload are drawn independently of each other. The payload can be the bound:
    // at a weight of 5, a payload of 60 carries 12 boxes, fewer than the 40 a job may ask for.
    const ContainerSpec container = makeContainer(
        {.length = length, .width = width, .height = height,
         .doorWidth = random.chance(30) ? random.between(2, 30) : 0.0,
         .doorHeight = random.chance(30) ? random.between(2, 30) : 0.0,
         .payloadKg = random.chance(30) ? random.between(1, 60) : 0.0});
    PackOptions::Fields f;
    // Only the two policies for which a row is worked out; with tightest the count is 0 and the
    // checks below would hold for any fill.
    f.placementPolicy = random.pick({PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst});
    f.marginMm = random.pick({0.0, 0.0, 0.5, 1.0});
    f.computeLevel = random.between(1, 3);
    f.enableDoorCheck = random.chance(70);
    f.enableWeightCheck = random.chance(70);
    const PackOptions options(f);
    const std::vector<PlanItem> items = {PlanItem(box, random.between(1, 40))};

    const std::int64_t sure = surePlacedBoxes(container, items, options);
    const ContainerLoad load = fillContainer(container, items, options);
    std::int64_t atTheWall = 0;
    for (const auto& b : load.placed()) {
      // No box side is under 1 mm, so a box standing on another or in front of one starts at least
      // 1 mm further on. The half millimetre therefore keeps apart the boxes of the first row on
      // the floor.
      if (b.x() < 0.5 && b.z() < 0.5) ++atTheWall;
    }
    SCOPED_TRACE("seed " + std::to_string(kSeed + n) + "\ncontainer " +
                 toJson(container).dump() + "\noptions " + toJson(options).dump() + "\nitem " +
                 toJson(items.front()).dump());
    // The stricter of the two checks, since the boxes at the wall are among those placed. Both are
    // lower bounds: the fill may place more.
    EXPECT_GE(atTheWall, sure);
    EXPECT_GE(static_cast<std::int64_t>(load.placed().size()), sure);
    // A count of 0 passes both checks whatever the fill does, so only the jobs above 0 are tallied
    // as evidence.
    if (sure > 0) ++worked;
  }
  // The generator reaches the worked-out case often enough to mean something.
  EXPECT_GT(worked, 50);
}

// Tells reports that show placed boxes from those that do not, since a search may report before it
// has placed anything.
class CountingSink final : public ProgressSink {
 public:
  void onProgress(const SearchProgress& progress) override {
    ++reports;
    if (progress.boxesPlaced > 0) ++withBoxes;
  }
  int reports = 0;
  int withBoxes = 0;
};

TEST(SurePlacedBoxes, ComparisonModesRefuseBeforeAnyBoxIsPlaced) {
  const BoxType cube = makeBox("mm", {1, 1, 1}, 0.001);
  struct Case {
    PackingMode mode;
    int quantity;  // 0: singleCargo fills as far as it goes
  };
  // In volumeRatio a quantity of 1 is refused too, so there the quantity does not cap the number
  // of boxes. The last row is the smallest quantity past the limit.
  const std::vector<Case> cases = {{PackingMode::maxLoad, 1000000000},
                                   {PackingMode::singleCargo, 0},
                                   {PackingMode::volumeRatio, 1},
                                   {PackingMode::maxLoad, static_cast<int>(kMaxPlacedBoxes) + 1}};
  for (const auto& c : cases) {
    // Two halls of 150,000 each: neither alone is past the limit, together they are.
    const std::vector<ContainerSpec> candidates = {
        hall(), hall({.length = kKm, .width = 150000, .height = kKm})};
    const std::vector<PlanItem> items = {PlanItem(cube, c.quantity)};
    PackOptions::Fields f;
    f.mode = c.mode;
    CountingSink sink;
    int trials = 0;
    SearchHooks hooks;
    // The hooks hold a pointer to the sink and a reference to the trial count, so both are
    // declared outside the hooks and outlive the call. The interval of zero asks for reports
    // without a wait, so that an early placement would show.
    hooks.progress = &sink;
    hooks.progressInterval = std::chrono::milliseconds(0);
    hooks.onTrial = [&](const TrialReport&) { ++trials; };
    SCOPED_TRACE(std::string(info(c.mode).name));
    // The exception alone would also come from a search that gave up halfway; the two zero counts
    // after it show that the refusal came first.
    EXPECT_THROW(Plan(candidates, items, PackOptions(f), hooks), CapacityError);
    EXPECT_EQ(sink.withBoxes, 0);
    EXPECT_EQ(trials, 0);
  }
}

// The counterpart to the refusals, in maxLoad as well: 1000 boxes of 1 mm fit in one row across
// 150,000 mm, so all of them must be placed.
TEST(SurePlacedBoxes, JobsWithinTheLimitStillRun) {
  // A hall too wide for a block, with a thousand boxes: planned as before.
  const std::vector<ContainerSpec> candidates = {
      hall({.length = 3, .width = 150000, .height = 1})};
  const std::vector<PlanItem> items = {PlanItem(makeBox("mm", {1, 1, 1}, 0.001), 1000)};
  const PackingPlan plan =
      Plan(candidates, items, optionsFor(PlacementPolicy::bottomBackLeft,
                                         {.mode = PackingMode::maxLoad}));
  EXPECT_EQ(plan.placedCount(), 1000);
}

}  // namespace
}  // namespace boxvane::engine
