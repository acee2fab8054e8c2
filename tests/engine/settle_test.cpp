// Settling ends as soon as a further round could not move the box; that
// must give bit for bit what running the rounds as the rule states them
// gives: a drop per round, slides that look again until they stop, and the
// stop test on the height of the round before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/settle.h"
#include "tests/engine/geometry_probe.h"
#include "tests/engine/placement_fixtures.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::expectSameBits;
using engine_test::Random;

// The rule, step by step, with nothing left out.
std::optional<Point3> settleByTheRule(const PlacedGeometry& g, const ContainerSpec& container,
                                      const Point3& from, const OrientedSize& s) {
  double x = std::max(from.x, 0.0);
  double y = std::max(from.y, 0.0);
  double z = std::max(from.z, 0.0);
  double previousZ = z;
  for (int round = 0; round < 4; ++round) {
    z = g.dropHeight(x, y, s.dx, s.dy);
    const double startY = y;
    for (int step = 0; step < 64; ++step) {
      const double stop = g.slideStopY(Cuboid{x, y, z, s.dx, s.dy, s.dz});
      if (stop >= y - kTolerance) break;
      y = stop;
    }
    const double startX = x;
    for (int step = 0; step < 64; ++step) {
      const double stop = g.slideStopX(Cuboid{x, y, z, s.dx, s.dy, s.dz});
      if (stop >= x - kTolerance) break;
      x = stop;
    }
    const double dropped = g.dropHeight(x, y, s.dx, s.dy);
    const bool still = std::fabs(dropped - previousZ) <= kTolerance &&
                       std::fabs(y - startY) <= kTolerance && std::fabs(x - startX) <= kTolerance;
    z = dropped;
    previousZ = dropped;
    if (still) break;
  }
  x = std::max(x, 0.0);
  y = std::max(y, 0.0);
  z = std::max(z, 0.0);
  if (x + s.dx > container.innerLengthMm() + kTolerance ||
      y + s.dy > container.innerWidthMm() + kTolerance ||
      z + s.dz > container.innerHeightMm() + kTolerance) {
    return std::nullopt;
  }
  return Point3{x, y, z};
}

// Coarse steps, so that faces line up and slides stop on them, nudged
// around the tolerance.
double nudged(Random& r, int steps) {
  return 100.0 * r.between(0, steps) + r.pick({0.0, 0.0, 0.0, 0.4, -0.4, 0.5, 0.6, -0.6});
}

GeometryBox sceneBox(Random& r) {
  return GeometryBox{Cuboid{nudged(r, 28), nudged(r, 18), nudged(r, 16), nudged(r, 6) + 100,
                            nudged(r, 6) + 100, nudged(r, 5) + 100}};
}

TEST(SettleTest, EndingEarlyGivesWhatEveryRoundWouldGive) {
  const ContainerSpec container = engine_test::makeContainer({3000, 2000, 2000});
  int moved = 0, raised = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random r(seed);
    const auto coordinate = [&r](int steps) { return nudged(r, steps); };
    auto geometry = makeScanGeometry();
    const int boxes = r.between(5, 60);
    for (int i = 0; i < boxes; ++i) {
      geometry->add(sceneBox(r));
    }
    for (int i = 0; i < 200; ++i) {
      const Point3 from{coordinate(30), coordinate(20), coordinate(18)};
      const OrientedSize size{coordinate(8) + 100, coordinate(8) + 100, coordinate(6) + 100};
      const auto want = settleByTheRule(*geometry, container, from, size);
      const auto got = settle(*geometry, container, from, size);
      ASSERT_EQ(got.has_value(), want.has_value()) << "question " << i;
      if (!want) continue;
      expectSameBits("x", got->x, want->x);
      expectSameBits("y", got->y, want->y);
      expectSameBits("z", got->z, want->z);
      moved += want->x != std::max(from.x, 0.0) || want->y != std::max(from.y, 0.0);
      raised += want->z != std::max(from.z, 0.0);
    }
  }
  // The scenes must exercise the slides and the drops, not only boxes
  // that stay where they start.
  EXPECT_GT(moved, 1000);
  EXPECT_GT(raised, 1000);
}

// Settles of a few extents from many points, sharing one set of trails: a
// settle a trail ends must end where the rule ends it. Between scenes the
// geometry grows and the trails are forgotten.
TEST(SettleTest, TrailsEndEverySettleWhereTheRuleEndsIt) {
  const ContainerSpec container = engine_test::makeContainer({3000, 2000, 2000});
  SettleTrails trails;
  std::size_t settles = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random r(seed);
    const auto coordinate = [&r](int steps) { return nudged(r, steps); };
    auto geometry = makeScanGeometry();
    const int boxes = r.between(5, 60);
    for (int i = 0; i < boxes; ++i) {
      geometry->add(sceneBox(r));
    }
    // Two scans of the same scene, the second after one more box.
    for (int scan = 0; scan < 2; ++scan) {
      if (scan == 1) {
        geometry->add(sceneBox(r));
      }
      trails.forget();
      OrientedSize sizes[SettleTrails::kExtents];
      for (OrientedSize& size : sizes) {
        size = {coordinate(8) + 100, coordinate(8) + 100, coordinate(6) + 100};
      }
      for (int i = 0; i < 300; ++i) {
        const Point3 from{coordinate(30), coordinate(20), coordinate(18)};
        const int extent = r.between(0, SettleTrails::kExtents - 1);
        const OrientedSize& size = sizes[extent];
        const auto want = settleByTheRule(*geometry, container, from, size);
        const auto got = settle(*geometry, container, from, size, nullptr, &trails, extent);
        ++settles;
        ASSERT_EQ(got.has_value(), want.has_value()) << "scan " << scan << ", question " << i;
        if (!want) continue;
        expectSameBits("x", got->x, want->x);
        expectSameBits("y", got->y, want->y);
        expectSameBits("z", got->z, want->z);
      }
    }
  }
  // Settles must meet on their way often enough for the trails to matter.
  EXPECT_GT(trails.endsFound(), settles / 20);
}

// A scan weighs each settled place of an extent once.
TEST(SettleTest, TrailsTellASettledPlaceWeighedBefore) {
  SettleTrails trails;
  const Point3 a{0, 100, 0.5};
  const Point3 b{0, 100, 0.25};
  EXPECT_TRUE(trails.firstAt(0, a));
  EXPECT_FALSE(trails.firstAt(0, a));
  EXPECT_TRUE(trails.firstAt(1, a));  // another extent
  EXPECT_TRUE(trails.firstAt(0, b));  // another place
  EXPECT_TRUE(trails.firstAt(0, Point3{-0.0, 100, 0.5}));  // by the bits: -0 is not 0
  trails.forget();
  EXPECT_TRUE(trails.firstAt(0, a));
  // Enough places to make the table grow keep every one.
  for (int i = 0; i < 5000; ++i) EXPECT_TRUE(trails.firstAt(2, Point3{double(i), 0, 0}));
  for (int i = 0; i < 5000; ++i) EXPECT_FALSE(trails.firstAt(2, Point3{double(i), 0, 0}));
  EXPECT_FALSE(trails.firstAt(0, a));
}

}  // namespace
}  // namespace boxvane::engine
