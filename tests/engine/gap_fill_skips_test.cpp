// The gap pass skips the searches it knows would find nothing: a box that
// asks the search the same as one that found no place while the state held
// as many boxes (another line of the carton, turned or of another weight).
// Lines of one carton with limits of their own ask something else.
// The skip may not change what is placed: on seeded jobs of one-box lines
// the pass must place exactly what trying every unit afresh places.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "engine/container_pack_state.h"
#include "engine/empty_spaces.h"
#include "engine/fill_steps.h"
#include "engine/gap_fill.h"
#include "engine/gap_search.h"
#include "engine/orientations.h"
#include "engine/unit_order.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::Random;

// The pass as its contract states it: rounds over the units left, each
// unit searched afresh at the face positions, then at the corners of the
// empty room's spaces, the rest of a run put off after a failure, until a
// round adds nothing.
std::vector<PlacedBox> passTryingEveryUnit(ContainerPackState& state, const UnitList& left,
                                           std::span<const PlanItem> items, UnitList& stillLeft) {
  const PackOptions& options = state.options();
  double shortest = std::numeric_limits<double>::infinity();
  for (const UnitRun& run : left.runs()) {
    for (const UsableOrientation& o : UsableOrientationSet(items[run.item].box(), options.marginMm())) {
      shortest = std::min({shortest, o.size.dx, o.size.dy, o.size.dz});
    }
  }
  EmptySpaces room(state.container(), state.geometry().boxes(), shortest,
                   options.enableSupportCheck() ? options.minSupportRatio() : 0);
  UnitList remaining = left;
  bool added = true;
  while (added && !remaining.empty()) {
    added = false;
    UnitList next;
    for (const UnitRun& run : remaining.runs()) {
      const BoxType& box = items[run.item].box();
      for (std::int64_t k = 0; k < run.count; ++k) {
        auto choice = GapFinder::bestFromScratch(state, box);
        if (!choice) choice = GapFinder::bestAtRoomCorners(state, box, room);
        if (!choice) {
          next.append(run.item, run.firstSeq + k, run.count - k);
          break;
        }
        state.store(choice->box, choice->supportStackClass);
        room.carve(state.geometry().boxes().back().space);
        added = true;
      }
    }
    remaining = std::move(next);
  }
  stillLeft = remaining;
  return state.placed();
}

OrientationRules stackLimits(Random& r) {
  if (r.chance(50)) return {};
  OrientationRule limited;
  limited.maxPlaceVert = r.pick({1, 2});
  if (r.chance(30)) limited.maxPlaceDeep = r.pick({2, 3});
  return engine_test::everyOrientation(limited);
}

std::vector<PlanItem> cartonLines(Random& r) {
  struct Carton {
    double a, b, c;
    OrientationRules rules;
  };
  std::vector<Carton> cartons;
  const int cartonCount = r.between(3, 8);
  for (int i = 0; i < cartonCount; ++i) {
    cartons.push_back({10.0 * r.between(15, 50), 10.0 * r.between(15, 50),
                       10.0 * r.between(15, 50), stackLimits(r)});
  }
  std::vector<PlanItem> items;
  const int lines = r.between(60, 200);
  for (int i = 0; i < lines; ++i) {
    const Carton& c = cartons[r.between(0, cartonCount - 1)];
    double dims[3] = {c.a, c.b, c.c};
    if (r.chance(60)) std::swap(dims[0], dims[r.between(0, 2)]);
    if (r.chance(50)) std::swap(dims[1], dims[2]);
    // Weights of their own, so no two lines are one shape for the pass.
    const double kg = r.between(2, 40) + 0.5 * r.between(0, 1);
    items.emplace_back(engine_test::makeBox("line" + std::to_string(i), {dims[0], dims[1], dims[2]},
                                            kg, r.pick({100, 100, 40}),
                                            r.chance(25) ? stackLimits(r) : c.rules),
                       r.chance(85) ? 1 : r.between(2, 3), 0);
  }
  return items;
}

auto placeOf(const PlacedBox& b) {
  return std::make_tuple(b.boxId(), b.x(), b.y(), b.z(), b.orientation());
}

TEST(GapFillSkips, PassPlacesWhatSearchingEveryUnitPlaces) {
  int added = 0, left = 0;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random r(seed);
    const std::vector<PlanItem> items = cartonLines(r);
    engine_test::ContainerDims dims{double(r.between(1200, 3000)), double(r.between(900, 1800)),
                                    double(r.between(900, 1800))};
    if (r.chance(40)) dims.payloadKg = r.between(200, 900);
    const ContainerSpec container = engine_test::makeContainer(dims);
    PackOptions::Fields f;
    f.enableSupportCheck = r.chance(70);
    const PackOptions options = engine_test::optionsFor(
        r.pick({PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst}), f);
    const UnitList units = expandUnits(items, options);

    ContainerPackState skipping(container, options);
    const UnitList aside = placeUnits(skipping, units, items);
    ContainerPackState every = skipping;
    const std::size_t filled = skipping.placedCount();

    const GapFillResult pass = fillGaps(skipping, 0, aside, items);
    UnitList everyLeft;
    const std::vector<PlacedBox> reference = passTryingEveryUnit(every, aside, items, everyLeft);

    EXPECT_EQ(pass.left, everyLeft);
    ASSERT_EQ(pass.placed.size(), reference.size());
    // The pass lists its boxes in loading order: compare the places.
    std::vector<decltype(placeOf(reference[0]))> got, want;
    for (const PlacedBox& b : pass.placed) got.push_back(placeOf(b));
    for (const PlacedBox& b : reference) want.push_back(placeOf(b));
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    added += static_cast<int>(reference.size() - filled);
    left += static_cast<int>(everyLeft.size());
    if (HasFailure()) return;
  }
  // Containers filled up by the pass with cargo left over, so that failed
  // searches repeat.
  EXPECT_GT(added, 30 * 3);
  EXPECT_GT(left, 30 * 10);
}

}  // namespace
}  // namespace boxvane::engine
