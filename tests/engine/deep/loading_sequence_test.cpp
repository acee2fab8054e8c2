// The loading sequence of a deep-search load.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/box_relations.h"
#include "engine/deep/loading_sequence.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine::deep {
namespace {

DeepBox at(double x, double z, double dx) {
  return DeepBox{GeometryBox{Cuboid{x, 0, z, dx, 400, 400}}, 0, OrientationId::A};
}

// Side view; the search placed a, then c on a, then b at the back wall:
//        +------c-----+
//   +-b--+  +----a----+
//   0   300 500      1000
// b comes first (nearest the back), then a, and c only after a, which
// carries it, although c starts nearer the back than a.
TEST(LoadingSequence, BackToDoorButNeverBeforeWhatABoxStandsOn) {
  const std::vector<DeepBox> boxes{at(500, 0, 500), at(400, 400, 600), at(0, 0, 300)};
  EXPECT_EQ(loadingSequence(boxes), (std::vector<std::size_t>{2, 0, 1}));
}

TEST(LoadingSequence, AStackGoesBottomToTop) {
  const std::vector<DeepBox> boxes{at(0, 800, 500), at(0, 0, 500), at(0, 400, 500)};
  EXPECT_EQ(loadingSequence(boxes), (std::vector<std::size_t>{1, 2, 0}));
}

// The rule read plainly: each time, of the boxes not loaded whose carriers
// (every other box that carries them) are all loaded, the one with the
// smallest x, then z, then y, then index.
std::vector<std::size_t> plainSequence(const std::vector<DeepBox>& boxes) {
  const std::size_t n = boxes.size();
  std::vector<bool> loaded(n, false);
  std::vector<std::size_t> order;
  while (order.size() < n) {
    std::size_t next = n;
    for (std::size_t i = 0; i < n; ++i) {
      if (loaded[i]) continue;
      const Cuboid& c = boxes[i].box.space;
      bool ready = true;
      for (std::size_t j = 0; j < n && ready && c.z > kTolerance; ++j) {
        if (j != i && !loaded[j] && relations::carries(boxes[j].box.space, c)) ready = false;
      }
      if (!ready) continue;
      const Cuboid& b = boxes[next == n ? i : next].box.space;
      if (next == n || std::tie(c.x, c.z, c.y, i) < std::tie(b.x, b.z, b.y, next)) next = i;
    }
    if (next == n) return {};
    loaded[next] = true;
    order.push_back(next);
  }
  return order;
}

// Boxes dropped at random onto a floor 3 m by 1 m: each lands on the highest
// top under its footprint, give or take up to 0.6 mm, so tops fall on both
// sides of a whole millimetre and of the tolerance; footprints meet edge to
// edge, by 0.4 or 0.6 mm, or not at all.
std::vector<DeepBox> droppedBoxes(unsigned seed, int count) {
  engine_test::Random random(seed);
  std::vector<DeepBox> boxes;
  for (int k = 0; k < count; ++k) {
    Cuboid c{random.between(0, 50) * 50.0 + random.pick({0.0, 0.4, -0.4, 0.6}),
             random.between(0, 16) * 50.0 + random.pick({0.0, 0.4, 0.6}),
             0,
             random.between(1, 8) * 50.0,
             random.between(1, 4) * 50.0,
             random.between(1, 6) * 40.0 + random.pick({0.0, 0.3, 0.5})};
    for (const DeepBox& b : boxes) {
      if (relations::overFootprint(c.x, c.y, c.dx, c.dy, b.box.space)) {
        c.z = std::max(c.z, b.box.space.z + b.box.space.dz);
      }
    }
    if (c.z > 0) c.z += random.pick({0.0, 0.2, -0.4, 0.49, -0.6});
    boxes.push_back(DeepBox{GeometryBox{c}, 0, OrientationId::A});
  }
  return boxes;
}

TEST(LoadingSequence, IsThePlainRuleOnRandomPiles) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const std::vector<DeepBox> boxes = droppedBoxes(seed, 20 + static_cast<int>(seed) * 5);
    const std::vector<std::size_t> order = loadingSequence(boxes);
    ASSERT_EQ(order, plainSequence(boxes)) << "seed " << seed;
    // And never a box before one it stands on.
    std::vector<std::size_t> position(boxes.size());
    for (std::size_t p = 0; p < order.size(); ++p) position[order[p]] = p;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      for (std::size_t j = 0; j < boxes.size(); ++j) {
        if (i != j && boxes[i].box.space.z > kTolerance &&
            relations::carries(boxes[j].box.space, boxes[i].box.space)) {
          EXPECT_LT(position[j], position[i]) << "seed " << seed;
        }
      }
    }
  }
}

}  // namespace
}  // namespace boxvane::engine::deep
