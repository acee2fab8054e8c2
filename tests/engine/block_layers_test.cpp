// The width rule and the height programme against brute force on small
// seeded cases, and the placed-box limit of one-by-one placement.

#include "engine/block_layers.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/block_stack.h"
#include "engine/block_support.h"
#include "engine/container_pack_state.h"
#include "engine/engine_limits.h"
#include "engine/fill_steps.h"
#include "tests/engine/fill_test_support.h"

namespace boxvane::engine {
namespace {

constexpr unsigned kSeed = 7301;

BlockOrientation orientation(int across, int perRow, int maxHorz, int height = 100) {
  BlockOrientation o;
  o.rule.maxPlaceHorz = maxHorz;
  o.depth = 100;
  o.across = across;
  o.height = height;
  o.perRow = perRow;
  return o;
}

// Every count vector within the limits; the most boxes, and among those the
// lexicographically smallest counts (fewer columns for earlier orientations).
std::vector<int> bruteColumns(const std::vector<BlockOrientation>& group, int width) {
  std::vector<int> counts(group.size(), 0), best;
  std::int64_t bestBoxes = -1;
  std::function<void(std::size_t, int)> walk = [&](std::size_t i, int left) {
    if (i == group.size()) {
      std::int64_t boxes = 0;
      for (std::size_t k = 0; k < group.size(); ++k)
        boxes += std::int64_t{counts[k]} * group[k].perRow;
      if (boxes > bestBoxes) {
        bestBoxes = boxes;
        best = counts;
      }
      return;
    }
    for (int c = 0; c <= group[i].rule.maxPlaceHorz && c * group[i].across <= left; ++c) {
      counts[i] = c;
      walk(i + 1, left - c * group[i].across);
    }
    counts[i] = 0;
  };
  walk(0, width);
  return best;
}

TEST(BlockWidthRule, MatchesBruteForce) {
  std::mt19937 rng(kSeed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = 0; n < 400; ++n) {
    std::vector<BlockOrientation> group;
    const int size = pick(1, 4);
    for (int i = 0; i < size; ++i) {
      group.push_back(orientation(pick(1, 12), pick(1, 6), pick(0, 5)));
    }
    const int width = pick(1, 40);
    SCOPED_TRACE("seed " + std::to_string(kSeed) + " case " + std::to_string(n));
    EXPECT_EQ(chooseColumns(group, width), bruteColumns(group, width));
  }
}

// Ties: 2 x 400 (18 boxes) equals 1 x 800 (18 boxes); the later orientation wins.
TEST(BlockWidthRule, TiesGoToLaterOrientations) {
  const std::vector<BlockOrientation> group{orientation(400, 9, kNoLimit),
                                            orientation(800, 18, kNoLimit)};
  EXPECT_EQ(chooseColumns(group, 800), (std::vector<int>{0, 1}));
  EXPECT_EQ(chooseColumns(group, 1200), (std::vector<int>{1, 1}));
}

BlockLayer layer(int height, int boxes) {
  BlockOrientation o = orientation(10, boxes, kNoLimit, height);
  return BlockLayer{height, {ColumnRun{o, 0, 1}}};
}

// A rest table from an explicit matrix, through layers whose stack classes
// encode it: not reachable that way, so compare against a brute force that
// uses the table the code builds.
std::int64_t bruteBestCount(const std::vector<BlockLayer>& layers, const RestTable& rests,
                            int height, int maxLayers) {
  std::int64_t best = 0;
  std::function<void(std::size_t, int, int, std::int64_t)> walk =
      [&](std::size_t top, int used, int count, std::int64_t boxes) {
        best = std::max(best, boxes);
        if (count == maxLayers) return;
        for (std::size_t j = 0; j < layers.size(); ++j) {
          if (used + layers[j].height > height || !rests.rests(j, top)) continue;
          walk(j, used + layers[j].height, count + 1, boxes + layers[j].boxCount());
        }
      };
  for (std::size_t j = 0; j < layers.size(); ++j) {
    if (layers[j].height <= height) walk(j, layers[j].height, 1, layers[j].boxCount());
  }
  return best;
}

// Layers of different widths: wide ones do not rest on narrow ones under the
// support check, so the rest table is not all true.
TEST(BlockStack, BestCountMatchesBruteForce) {
  std::mt19937 rng(kSeed + 1);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const PackOptions options;
  for (int n = 0; n < 200; ++n) {
    std::vector<BlockLayer> layers;
    const int count = pick(1, 4);
    for (int i = 0; i < count; ++i) {
      const int h = pick(3, 12);
      BlockOrientation o = orientation(10, pick(1, 5), kNoLimit, h);
      layers.push_back(BlockLayer{h, {ColumnRun{o, 0, pick(1, 4)}}});
    }
    std::stable_sort(layers.begin(), layers.end(),
                     [](const BlockLayer& a, const BlockLayer& b) { return a.height > b.height; });
    const RestTable rests(layers, 100, options);
    const int height = pick(3, 40);
    const int cap = pick(1, 4);
    SCOPED_TRACE("seed " + std::to_string(kSeed + 1) + " case " + std::to_string(n));
    EXPECT_EQ(stackBoxCount(layers, bestStack(layers, rests, height)),
              bruteBestCount(layers, rests, height, 1 << 20));
    EXPECT_EQ(stackBoxCount(layers, bestStackCapped(layers, rests, height, cap)),
              bruteBestCount(layers, rests, height, cap));
  }
}

// Equal counts: the lower stack wins, then (capped) the fewer layers.
TEST(BlockStack, TiesPreferLowerThenFewer) {
  const std::vector<BlockLayer> layers{layer(6, 4), layer(3, 2)};
  const RestTable rests(layers, 100, PackOptions());
  // Height 6 gives 4 boxes either as one 6 layer or as two 3 layers; height 7
  // cannot do better. One 6 layer is as low and has fewer layers.
  EXPECT_EQ(bestStackCapped(layers, rests, 7, 2), (LayerStack{0}));
  EXPECT_EQ(bestStack(layers, rests, 7), (LayerStack{0}));
  EXPECT_EQ(bestStack(layers, rests, 9), (LayerStack{0, 1}));
}

TEST(PlaceUnits, StopsAtThePlacedLimit) {
  const std::vector<PlanItem> items{PlanItem(engine_test::makeBox("c", {100, 100, 100}), 10)};
  UnitList units;
  units.append(0, 0, 10);
  ContainerPackState state(engine_test::makeContainer({}), PackOptions());
  EXPECT_THROW(placeUnits(state, units, items, 3), CapacityError);
  EXPECT_EQ(state.placedCount(), 4u);
  ContainerPackState roomy(engine_test::makeContainer({}), PackOptions());
  EXPECT_TRUE(placeUnits(roomy, units, items, 10).empty());
}

}  // namespace
}  // namespace boxvane::engine
