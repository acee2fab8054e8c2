// The children of a beam node: the best block of each face, not one face in
// many depths.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "engine/deep/deep_state.h"
#include "tests/engine/deep/full_support_options.h"
#include "tests/engine/fill_test_support.h"

namespace boxvane::engine::deep {
namespace {

using engine_test::makeBox;
using engine_test::makeContainer;

using Face = std::tuple<long long, long long>;

Face faceOf(const SearchContext& context, const BlockPlacement& p) {
  const Block& b = context.blocks().blocks()[p.block];
  return {std::llround(b.dy), std::llround(b.dz)};
}

TEST(NodeChildren, EachChildHasItsOwnFaceAndTheBestComesFirst) {
  // One line of many boxes: the largest blocks differ mostly in depth, so
  // the best evaluated ones share a face.
  const ContainerSpec container = makeContainer({.length = 3000, .width = 1000, .height = 900});
  const std::vector<PlanItem> items{PlanItem(makeBox("a", {500, 300, 300}), 200)};
  const SearchContext context(container, items, {200}, fullSupport());
  const DeepState root(context);
  ASSERT_FALSE(root.spaces().empty());
  const std::size_t space = root.chooseSpace();
  const std::vector<BlockPlacement> best = root.bestBlocks(space, 8);
  const std::vector<BlockPlacement> children = root.diverseBlocks(space, 8, 1);
  ASSERT_EQ(best.size(), 8u);
  ASSERT_FALSE(children.empty());
  std::set<Face> bestFaces;
  for (const BlockPlacement& p : best) bestFaces.insert(faceOf(context, p));
  EXPECT_LT(bestFaces.size(), best.size()) << "the fixture should repeat a face";
  std::set<Face> faces;
  for (const BlockPlacement& p : children) {
    EXPECT_TRUE(faces.insert(faceOf(context, p)).second) << "a face came twice";
  }
  EXPECT_GT(faces.size(), bestFaces.size());
  EXPECT_EQ(children.front().block, best.front().block);
  // Every child is a tested placement: its boxes are there to place.
  for (const BlockPlacement& p : children) {
    EXPECT_EQ(static_cast<std::int64_t>(p.boxes.size()),
              context.blocks().blocks()[p.block].boxCount());
  }
}

TEST(NodeChildren, TwoPerFaceAllowsASecondDepth) {
  const ContainerSpec container = makeContainer({.length = 3000, .width = 1000, .height = 900});
  const std::vector<PlanItem> items{PlanItem(makeBox("a", {500, 300, 300}), 200)};
  const SearchContext context(container, items, {200}, fullSupport());
  const DeepState root(context);
  const std::size_t space = root.chooseSpace();
  const std::vector<BlockPlacement> children = root.diverseBlocks(space, 64, 2);
  std::multiset<Face> faces;
  for (const BlockPlacement& p : children) faces.insert(faceOf(context, p));
  bool twice = false;
  for (const Face& f : faces) {
    EXPECT_LE(faces.count(f), 2u);
    twice = twice || faces.count(f) == 2;
  }
  EXPECT_TRUE(twice);
}

}  // namespace
}  // namespace boxvane::engine::deep
