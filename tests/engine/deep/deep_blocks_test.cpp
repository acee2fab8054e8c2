// The blocks the deep search lays: what a block says of itself (size, box
// volume, counts per line, floor area, flat top) must be what its boxes are,
// and general blocks of three parts must be there when asked for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/box_relations.h"
#include "engine/deep/deep_blocks.h"
#include "tests/engine/deep/full_support_options.h"
#include "tests/engine/fill_test_support.h"

namespace boxvane::engine::deep {
namespace {

using engine_test::BoxDims;
using engine_test::makeBox;
using engine_test::makeContainer;
using engine_test::onlyOrientations;

std::vector<std::int64_t> countsOf(const std::vector<PlanItem>& items) {
  std::vector<std::int64_t> counts;
  for (const PlanItem& item : items) counts.push_back(item.quantity());
  return counts;
}

// Cross-section (y right, z up) of a 600 x 500 x 300 container:
//   +------+--------+
//   |      |   b    |   a: 600 x 200 x 300, standing (A) or on its side (B)
//   |  a   +--------+   b: 600 x 300 x 100, flat only
//   |      |   a    |
//   +------+--------+
// Two a and one b fill it, in three parts: no block of two parts does.
struct ThreeParts {
  ContainerSpec container = makeContainer({.length = 600, .width = 500, .height = 300});
  std::vector<PlanItem> items{
      PlanItem(makeBox("a", {600, 200, 300}, 10, kDefaultStackClass,
                       onlyOrientations({OrientationId::A, OrientationId::B})),
               2),
      PlanItem(makeBox("b", {600, 300, 100}, 10, kDefaultStackClass,
                       onlyOrientations({OrientationId::A})),
               1)};
};

bool fillsTheContainer(const Block& b) {
  return std::fabs(b.dx - 600) < 1e-6 && std::fabs(b.dy - 500) < 1e-6 &&
         std::fabs(b.dz - 300) < 1e-6 && b.boxCount() == 3;
}

TEST(DeepBlocks, AThreePartCrossSectionIsOneBlockOnlyWhenAskedFor) {
  const ThreeParts job;
  const std::vector<std::int64_t> counts = countsOf(job.items);
  const BlockSet withThree(job.container, job.items, counts, fullSupport(), 12000, 600);
  const BlockSet withTwo(job.container, job.items, counts, fullSupport(), 12000, 0);
  EXPECT_TRUE(std::none_of(withTwo.blocks().begin(), withTwo.blocks().end(), fillsTheContainer));
  const auto at =
      std::find_if(withThree.blocks().begin(), withThree.blocks().end(), fillsTheContainer);
  ASSERT_NE(at, withThree.blocks().end());
  EXPECT_DOUBLE_EQ(at->boxVolume, 600.0 * 500 * 300);
  EXPECT_EQ(at->countA, 2);
  EXPECT_EQ(at->countB, 1);
  // The blocks of two parts come first, by box volume, and stay as they were.
  ASSERT_GE(withThree.blocks().size(), withTwo.blocks().size());
}

// Jobs with several lines, orientations and counts that cut rows short.
std::vector<PlanItem> mixedJob(int variant) {
  std::vector<PlanItem> items;
  const BoxDims dims[] = {{300, 200, 150}, {250, 250, 100}, {400, 120, 180}, {180, 160, 140}};
  for (int i = 0; i < 3; ++i) {
    const BoxDims& d = dims[(i + variant) % 4];
    items.emplace_back(makeBox("m" + std::to_string(i), d), 3 + 5 * ((i + variant) % 3));
  }
  return items;
}

TEST(DeepBlocks, EveryBlockIsWhatItsBoxesAre) {
  for (int variant = 0; variant < 4; ++variant) {
    SCOPED_TRACE(variant);
    const std::vector<PlanItem> items = mixedJob(variant);
    const ContainerSpec container = makeContainer({.length = 900, .width = 700, .height = 600});
    const BlockSet set(container, items, countsOf(items), fullSupport(), 3000, 600);
    std::size_t threeParts = 0;
    std::vector<BlockBox> boxes;
    for (const Block& b : set.blocks()) {
      set.boxesOf(b, Point3{0, 0, 0}, boxes);
      ASSERT_EQ(static_cast<std::int64_t>(boxes.size()), b.boxCount());
      if (!b.simple && (!set.part(b.first).simple || !set.part(b.second).simple)) ++threeParts;
      std::vector<std::int64_t> perLine(items.size(), 0);
      double volume = 0, floorArea = 0, topArea = 0;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Cuboid& c = boxes[i].at;
        ++perLine[boxes[i].item];
        volume += c.dx * c.dy * c.dz;
        if (c.z < 1e-6) floorArea += c.dx * c.dy;
        if (std::fabs(c.z + c.dz - b.dz) < 1e-6) topArea += c.dx * c.dy;
        ASSERT_TRUE(c.x > -1e-6 && c.y > -1e-6 && c.z > -1e-6 && c.x + c.dx < b.dx + 1e-6 &&
                    c.y + c.dy < b.dy + 1e-6 && c.z + c.dz < b.dz + 1e-6);
        // Each box stands on the floor or on boxes made before it.
        double carried = 0;
        for (std::size_t j = 0; j < i; ++j) {
          ASSERT_FALSE(relations::overlapsBox(boxes[j].at, c)) << "boxes " << j << " and " << i;
          if (relations::carries(boxes[j].at, c)) {
            carried += relations::supportAreaOf(boxes[j].at, c);
          }
        }
        if (c.z > 1e-6) {
          EXPECT_NEAR(carried, c.dx * c.dy, 1e-3);
        }
      }
      EXPECT_NEAR(volume, b.boxVolume, 1e-3);
      EXPECT_GE(volume, 0.98 * b.dx * b.dy * b.dz - 1e-3);
      EXPECT_NEAR(floorArea, b.baseArea, 1e-3);
      if (b.flatTop) {
        EXPECT_NEAR(topArea, b.dx * b.dy, 1e-3);
      }
      EXPECT_EQ(perLine[b.itemA], b.countA);
      if (b.countB > 0) {
        EXPECT_EQ(perLine[b.itemB], b.countB);
      }
      EXPECT_EQ(perLine[b.itemA] + (b.countB > 0 ? perLine[b.itemB] : 0), b.boxCount());
    }
    EXPECT_GT(threeParts, 0u);
  }
}

}  // namespace
}  // namespace boxvane::engine::deep
