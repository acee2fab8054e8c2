// The gap search skips depths, widths and heights it has found hold no
// feasible position, and keeps what it found from one search to the next.
// Whatever it skips, it must choose what trying every face position with
// the fill's check chooses: checked here step by step on random fills with
// the support check on, where carriers under a base often hold part of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/container_pack_state.h"
#include "engine/fill_steps.h"
#include "engine/gap_search.h"
#include "engine/orientations.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::makeBox;
using engine_test::makeContainer;

// 0, each far face of a box and flush against the far wall, where a box of
// `extent` lies inside the wall.
std::vector<double> valuesAlong(std::vector<double> faces, double wall, double extent) {
  faces.push_back(0);
  faces.push_back(wall - extent);
  std::erase_if(faces, [&](double v) { return v < -0.5 || v + extent > wall + 0.5; });
  std::sort(faces.begin(), faces.end());
  faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
  return faces;
}

struct Found {
  OrientationId orientation;
  Point3 at;
};

// Every orientation at every face position, by the position's score, the
// earlier orientation keeping a tie.
std::optional<Found> everyPosition(const ContainerPackState& state, const BoxType& box) {
  std::vector<double> farX, farY, farZ;
  for (const GeometryBox& g : state.geometry().boxes()) {
    farX.push_back(g.space.x + g.space.dx);
    farY.push_back(g.space.y + g.space.dy);
    farZ.push_back(g.space.z + g.space.dz);
  }
  const ContainerSpec& c = state.container();
  const bool byX = state.policy() == PlacementPolicy::backFirst;
  double bestScore = 1e300;
  std::optional<Found> best;
  for (const UsableOrientation& o : UsableOrientationSet(box, state.options().marginMm())) {
    const OrientationRule& rule = box.rules().rule(o.id);
    if (rule.maxPlaceVert <= 0) continue;
    for (const double x : valuesAlong(farX, c.innerLengthMm(), o.size.dx)) {
      for (const double y : valuesAlong(farY, c.innerWidthMm(), o.size.dy)) {
        for (const double z : valuesAlong(farZ, c.innerHeightMm(), o.size.dz)) {
          const double score = byX ? x * 1e12 + z * 1e6 + y : z * 1e12 + x * 1e6 + y;
          if (!(score < bestScore)) continue;
          if (!state.check(box, rule, Point3{x, y, z}, o.size).ok) continue;
          bestScore = score;
          best = Found{o.id, Point3{x, y, z}};
        }
      }
    }
  }
  return best;
}

struct WalkCase {
  PlacementPolicy policy;
  double minSupportRatio;
  int seed;
};

class GapSearchWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(GapSearchWalk, ChoosesWhatTryingEveryFacePositionChooses) {
  const WalkCase& wc = GetParam();
  engine_test::Random random(static_cast<unsigned>(wc.seed));
  int placed = 0, none = 0;
  for (int job = 0; job < 6; ++job) {
    SCOPED_TRACE("job " + std::to_string(job));
    PackOptions::Fields f;
    f.placementPolicy = wc.policy;
    f.enableSupportCheck = true;
    f.minSupportRatio = wc.minSupportRatio;
    const PackOptions options(f);
    const ContainerSpec container =
        makeContainer({.length = double(random.between(8, 16) * 100),
                       .width = double(random.between(5, 10) * 100),
                       .height = double(random.between(5, 9) * 100)});
    // Many heights of boxes, so that tops at many heights carry part of
    // the bases over them.
    std::vector<PlanItem> items;
    for (int i = 0; i < 30; ++i) {
      const engine_test::BoxDims dims{double(random.between(8, 40) * 10) + random.between(0, 3) / 2.0,
                                      double(random.between(8, 40) * 10),
                                      double(random.between(5, 30) * 10)};
      items.emplace_back(makeBox("t" + std::to_string(i), dims, 5, kDefaultStackClass), 3);
    }
    ContainerPackState state(container, options);
    UnitList units;
    for (std::size_t i = 0; i < items.size(); i += 2) units.append(i, 0, 3);
    placeUnits(state, units, items);
    GapFinder finder(items.size());
    for (std::size_t i = 1; i < items.size(); i += 2) {
      const BoxType& box = items[i].box();
      for (int copy = 0; copy < 3; ++copy) {
        const std::optional<PlacementChoice> got = finder.best(state, i, box);
        const std::optional<Found> want = everyPosition(state, box);
        ASSERT_EQ(got.has_value(), want.has_value()) << box.id() << " copy " << copy;
        if (!got) {
          ++none;
          break;
        }
        EXPECT_EQ(got->box.orientation(), want->orientation) << box.id() << " copy " << copy;
        EXPECT_EQ(got->box.x(), want->at.x) << box.id() << " copy " << copy;
        EXPECT_EQ(got->box.y(), want->at.y) << box.id() << " copy " << copy;
        EXPECT_EQ(got->box.z(), want->at.z) << box.id() << " copy " << copy;
        state.store(got->box, got->supportStackClass);
        ++placed;
      }
    }
  }
  // Both outcomes are met often enough to mean something.
  EXPECT_GT(placed, 30);
  EXPECT_GT(none, 5);
}

INSTANTIATE_TEST_SUITE_P(
    PoliciesAndSupport, GapSearchWalk,
    ::testing::Values(WalkCase{PlacementPolicy::backFirst, 0.6, 1}, WalkCase{PlacementPolicy::backFirst, 1.0, 2},
                      WalkCase{PlacementPolicy::backFirst, 0.3, 3},
                      WalkCase{PlacementPolicy::bottomBackLeft, 0.6, 4},
                      WalkCase{PlacementPolicy::bottomBackLeft, 0.8, 5},
                      WalkCase{PlacementPolicy::bottomBackLeft, 0.3, 6}));

}  // namespace
}  // namespace boxvane::engine
