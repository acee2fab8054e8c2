// The fill skips the tries it knows would fail (a unit of a shape and
// carton that failed while the state held as many boxes) and settles boxes
// of a shape no other unit has without its memos. Neither may change what
// is placed: each seeded job of many one-box lines (cartons turned, weights
// near the payload, rules with limits, a few off the millimetre grid) must
// fill exactly as trying every unit in turn does.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/container_pack_state.h"
#include "engine/fill_steps.h"
#include "engine/placement.h"
#include "engine/unit_order.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::Random;

// placeUnits as its contract states it: every unit tried, after a failure
// the rest of the run of that id put aside.
UnitList placeOneByOne(ContainerPackState& state, const UnitList& units,
                       std::span<const PlanItem> items) {
  UnitList aside;
  for (const UnitRun& run : units.runs()) {
    const BoxType& box = items[run.item].box();
    for (std::int64_t k = 0; k < run.count; ++k) {
      if (!tryPlaceUnit(state, box)) {
        aside.append(run.item, run.firstSeq + k, run.count - k);
        break;
      }
    }
  }
  return aside;
}

OrientationRules randomRules(Random& r) {
  if (r.chance(60)) return {};
  OrientationRule base;
  base.supportStackClass = r.pick({100, 100, 50});
  if (r.chance(50)) base.maxPlaceVert = r.pick({1, 2, 3});
  if (r.chance(30)) base.maxPlaceDeep = r.pick({2, 4});
  std::set<OrientationId> allowed;
  for (const auto& row : kOrientations) {
    if (r.chance(80)) allowed.insert(row.member);
  }
  if (allowed.empty()) allowed.insert(OrientationId::A);
  return engine_test::onlyOrientations(allowed, base);
}

std::vector<PlanItem> randomLines(Random& r) {
  // A few cartons, each shipped turned in any of its ways by many lines.
  struct Carton {
    double a, b, c;
    OrientationRules rules;
  };
  std::vector<Carton> cartons;
  const int cartonCount = r.between(2, 6);
  for (int i = 0; i < cartonCount; ++i) {
    const auto edge = [&r] { return 10.0 * r.between(20, 60) + r.pick({0.0, 0.0, 0.0, 0.4, 0.6}); };
    cartons.push_back({edge(), edge(), edge(), randomRules(r)});
  }
  std::vector<PlanItem> items;
  const int lines = r.between(40, 160);
  for (int i = 0; i < lines; ++i) {
    const Carton& c = cartons[r.between(0, cartonCount - 1)];
    double dims[3] = {c.a, c.b, c.c};
    if (r.chance(70)) std::swap(dims[0], dims[r.between(0, 2)]);
    if (r.chance(50)) std::swap(dims[1], dims[2]);
    const double kg = r.pick({5.0, 5.0, 8.0, 40.0});
    // Now and then a line with rules of its own: the same extents, other limits.
    OrientationRules rules = r.chance(20) ? randomRules(r) : c.rules;
    items.emplace_back(engine_test::makeBox("line" + std::to_string(i), {dims[0], dims[1], dims[2]},
                                            kg, r.pick({100, 100, 40}), std::move(rules)),
                       r.chance(85) ? 1 : r.between(2, 4), 0);
  }
  return items;
}

TEST(FillSkips, PlaceUnitsFillsAsTryingEveryUnitDoes) {
  int placed = 0, turnedAway = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random r(seed);
    const std::vector<PlanItem> items = randomLines(r);
    engine_test::ContainerDims dims{double(r.between(1200, 3000)), double(r.between(800, 1600)),
                                    double(r.between(800, 1600))};
    if (r.chance(40)) dims.payloadKg = r.between(150, 600);
    PackOptions::Fields f;
    f.enableSupportCheck = r.chance(70);
    f.marginMm = r.pick({0.0, 0.0, 1.0});
    const PackOptions options = engine_test::optionsFor(
        r.pick({PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst,
                PlacementPolicy::tightest}),
        f);
    const ContainerSpec container = engine_test::makeContainer(dims);
    const UnitList units = expandUnits(items, options);

    ContainerPackState skipping(container, options);
    ContainerPackState every(container, options);
    const UnitList asideSkipping = placeUnits(skipping, units, items);
    const UnitList asideEvery = placeOneByOne(every, units, items);

    EXPECT_EQ(asideSkipping, asideEvery);
    ASSERT_EQ(skipping.placedCount(), every.placedCount());
    for (std::size_t i = 0; i < every.placedCount(); ++i) {
      EXPECT_EQ(skipping.placed()[i], every.placed()[i]) << "box " << i;
    }
    placed += static_cast<int>(every.placedCount());
    turnedAway += static_cast<int>(asideEvery.size());
    if (HasFailure()) return;
  }
  // Full containers with cargo left over, so that failures repeat.
  EXPECT_GT(placed, 60 * 10);
  EXPECT_GT(turnedAway, 60 * 10);
}

}  // namespace
}  // namespace boxvane::engine
