// A fill of many units in many shapes stops trying after a run of failed
// tries and leaves the rest to the gap pass; fewer units, or cargo in fewer
// shapes, fill as before however long their runs of failures. Whatever the fill puts aside
// untried, the container's load leaves nothing over that still fits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/container_pack_state.h"
#include "engine/fill_run.h"
#include "engine/fill_steps.h"
#include "engine/unit_order.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/leftover_checker.h"
#include "tests/engine/plan_validator.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::makeBox;

// Lines in the order given: `tooLong` boxes of distinct lengths that fit no
// way in a 1 m cube, one that fits, then `fillers` small boxes in
// `fillerShapes` shapes, every line its own id.
struct Lines {
  std::vector<PlanItem> items;
  UnitList units;
  std::size_t fitting = 0;
};

Lines linesOf(int tooLong, int fillers, int fillerShapes) {
  Lines lines;
  for (int i = 0; i < tooLong; ++i) {
    lines.items.emplace_back(makeBox("long" + std::to_string(i), {1100.0 + i, 50, 50}, 2), 1, 0);
  }
  lines.fitting = lines.items.size();
  lines.items.emplace_back(makeBox("fits", {400, 300, 200}, 2), 1, 0);
  for (int i = 0; i < fillers; ++i) {
    lines.items.emplace_back(makeBox("small" + std::to_string(i), {20.0 + i % fillerShapes, 20, 10}, 1),
                            1, 0);
  }
  for (std::size_t i = 0; i < lines.items.size(); ++i) lines.units.append(i, 0);
  return lines;
}

bool inAside(const UnitList& aside, std::size_t item) {
  for (const UnitRun& run : aside.runs()) {
    if (run.item == item) return true;
  }
  return false;
}

TEST(FillManyShapes, RunsOfFailedTriesEndTheFillOnlyWithManyUnitsInManyShapes) {
  struct Case {
    const char* what;
    int tooLong, fillers, fillerShapes;
    bool fillPlacesIt;
  };
  constexpr int kUnits = static_cast<int>(kManyUnits);
  constexpr int kShapes = static_cast<int>(kManyShapes);
  // Fillers that bring the units to kManyUnits + 1 after `tooLong` and the
  // one that fits.
  constexpr auto overUnits = [](int tooLong) { return kUnits + 1 - tooLong - 1; };
  const Case cases[] = {
      {"one failure short of the run", kFailureRun - 1, overUnits(kFailureRun - 1), kShapes, true},
      {"a full run", kFailureRun, overUnits(kFailureRun), kShapes, false},
      {"a longer run", kFailureRun + 30, overUnits(kFailureRun + 30), kShapes, false},
      // kManyShapes shapes in all: never cut, however long the run.
      {"few shapes", kFailureRun + 30, overUnits(kFailureRun + 30), kShapes - (kFailureRun + 30) - 1,
       true},
      // kManyUnits units in all, every one its own shape: never cut either.
      {"few units", kFailureRun + 30, kUnits - (kFailureRun + 30) - 1, 400, true},
  };
  const ContainerSpec container = engine_test::makeContainer({1000, 1000, 1000});
  const PackOptions options = engine_test::optionsFor(PlacementPolicy::bottomBackLeft);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines lines = linesOf(c.tooLong, c.fillers, c.fillerShapes);
    ContainerPackState state(container, options);
    const UnitList aside = placeUnits(state, lines.units, lines.items);
    EXPECT_EQ(!inAside(aside, lines.fitting), c.fillPlacesIt);
    // Every long box was tried and put aside; after a cut, all the rest too.
    const auto expectedAside = c.fillPlacesIt ? c.tooLong : c.tooLong + 1 + c.fillers;
    EXPECT_EQ(aside.size(), expectedAside);
    EXPECT_EQ(state.placedCount() + static_cast<std::size_t>(aside.size()), lines.items.size());
  }
}

// More one-box lines than kManyUnits, of as many sizes, some turned or with
// rules of their own, in a container far too small for them.
std::vector<PlanItem> manyLines(engine_test::Random& r) {
  std::vector<PlanItem> items;
  const int count = r.between(int(kManyUnits) + 1, int(kManyUnits) + 60);
  for (int i = 0; i < count; ++i) {
    const double a = 10.0 * r.between(15, 45), b = 10.0 * r.between(15, 45),
                 c = 10.0 * r.between(15, 45);
    OrientationRules rules;
    if (r.chance(15)) {
      OrientationRule upright;
      upright.maxPlaceVert = r.pick({1, 2, 3});
      rules = engine_test::everyOrientation(upright);
    }
    items.emplace_back(makeBox("line" + std::to_string(i), {a, b, c}, r.between(2, 10),
                               r.pick({100, 100, 50}), std::move(rules)),
                       1, 0);
  }
  return items;
}

TEST(FillManyShapes, LoadsLeaveNothingOverThatStillFits) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    engine_test::Random r(seed);
    const std::vector<PlanItem> items = manyLines(r);
    const ContainerSpec container = engine_test::makeContainer(
        {.length = double(r.between(1200, 2000)), .width = 1400, .height = 1500,
         .payloadKg = r.chance(50) ? 0.0 : 400.0});
    PackOptions::Fields f;
    f.enableSupportCheck = r.chance(70);
    const PackOptions options = engine_test::optionsFor(
        r.pick({PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst}), f);

    // The fill alone is cut short: units go aside that the pass still places.
    ContainerPackState state(container, options);
    const UnitList units = expandUnits(items, options);
    const UnitList aside = placeUnits(state, units, items);
    const ContainerLoad load = fillContainer(container, items, options);
    std::int64_t left = 0;
    for (const UnplacedEntry& e : load.unplaced()) left += e.remainder();
    EXPECT_LT(left, aside.size()) << "the pass placed none of what the fill put aside";
    EXPECT_EQ(static_cast<std::int64_t>(load.placed().size()) + left, units.size())
        << "units lost";

    std::vector<BoxType> types;
    for (const PlanItem& item : items) types.push_back(item.box());
    const auto problems = engine_test::validateLoad(load, options, types, {.exactCounters = false});
    EXPECT_TRUE(problems.empty()) << problems.front();
    const auto room = engine_test::findRoomForLeftovers(load, options, types);
    EXPECT_FALSE(room.has_value()) << *room;
  }
}

}  // namespace
}  // namespace boxvane::engine
