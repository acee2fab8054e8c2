// The indexes the deep search's block scan and support test go through:
// they must find exactly what a plain walk over every block or box finds,
// in the same order.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/deep/block_fit_index.h"
#include "engine/deep/deep_state.h"
#include "engine/deep/support_memo.h"
#include "engine/deep/top_index.h"
#include "tests/engine/fill_test_support.h"

namespace boxvane::engine::deep {
namespace {

using Size = std::array<float, 3>;

// 300 blocks with up to 300 distinct lengths along x (more than the index
// keeps levels for), few along z, and a count that leaves a part word.
std::vector<Size> manySizes() {
  std::vector<Size> sizes;
  for (int i = 0; i < 300; ++i) {
    sizes.push_back(Size{static_cast<float>(100 + (i * 37) % 300),
                         static_cast<float>(50 * (1 + i % 7)), static_cast<float>(i % 3 == 0 ? 400 : 200)});
  }
  return sizes;
}

std::vector<std::size_t> fittingByWalk(const std::vector<Size>& sizes, const Size& room,
                                       const std::vector<std::uint64_t>* also) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (also != nullptr && ((*also)[i >> 6] >> (i & 63) & 1) == 0) continue;
    if (sizes[i][0] <= room[0] && sizes[i][1] <= room[1] && sizes[i][2] <= room[2]) {
      out.push_back(i);
    }
  }
  return out;
}

std::vector<std::size_t> fittingByIndex(const BlockFitIndex& index, const std::vector<Size>& sizes,
                                        const Size& room, const std::vector<std::uint64_t>* also) {
  const BlockFitIndex::Query q =
      index.query(room[0], room[1], room[2], also != nullptr ? also->data() : nullptr);
  std::vector<std::size_t> out;
  for (std::size_t i = q.next(0); i < sizes.size(); i = q.next(i + 1)) {
    if (sizes[i][0] <= room[0] && sizes[i][1] <= room[1] && sizes[i][2] <= room[2]) {
      out.push_back(i);
    }
  }
  return out;
}

TEST(DeepScan, TheFitIndexFindsEveryFittingBlockInOrder) {
  const std::vector<Size> sizes = manySizes();
  const BlockFitIndex index(sizes);
  ASSERT_EQ(index.words(), 5u);
  // Rooms below every size, at sizes exactly, between levels, past all.
  const std::vector<Size> rooms{{99, 49, 199},    {100, 50, 200},  {137, 100, 200},
                                {250.5f, 175, 400}, {299, 349, 399}, {399, 350, 400},
                                {1e6f, 1e6f, 1e6f}, {1e6f, 60, 1e6f}, {150, 1e6f, 1e6f}};
  for (const Size& room : rooms) {
    EXPECT_EQ(fittingByIndex(index, sizes, room, nullptr), fittingByWalk(sizes, room, nullptr))
        << room[0] << " x " << room[1] << " x " << room[2];
  }
}

TEST(DeepScan, TheFitIndexLeavesOutTheBlocksRuledOut) {
  const std::vector<Size> sizes = manySizes();
  const BlockFitIndex index(sizes);
  std::vector<std::uint64_t> also = index.all();
  // Rule out every third block, the first and the last.
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (i % 3 == 1 || i == 0 || i + 1 == sizes.size()) also[i >> 6] &= ~(std::uint64_t{1} << (i & 63));
  }
  for (const Size& room : std::vector<Size>{{1e6f, 1e6f, 1e6f}, {200, 200, 200}}) {
    EXPECT_EQ(fittingByIndex(index, sizes, room, &also), fittingByWalk(sizes, room, &also));
  }
  // The bits past the last block stay clear: nothing is found there.
  EXPECT_EQ(index.query(1e6f, 1e6f, 1e6f).next(sizes.size() - 1), sizes.size() - 1);
  EXPECT_EQ(index.query(1e6f, 1e6f, 1e6f).next(sizes.size()), sizes.size());
}

TEST(DeepScan, AnEmptyFitIndexFindsNothing) {
  const BlockFitIndex index(std::vector<Size>{});
  EXPECT_EQ(index.query(1e6f, 1e6f, 1e6f).next(0), 0u);
}

TEST(DeepScan, TheTopIndexGivesTheBoxesNearAHeightByHeightThenOrderPlaced) {
  TopIndex tops;
  const std::vector<long long> keys{400, 399, 800, 401, 400, 398, 402, 399};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    tops.add(keys[i], 0, 10, 0, 10, static_cast<std::uint32_t>(i));
  }
  std::vector<std::uint32_t> found;
  for (const TopIndex::Entry& e : tops.around(400)) found.push_back(e.index);
  EXPECT_EQ(found, (std::vector<std::uint32_t>{1, 7, 0, 4, 3}));
  EXPECT_TRUE(tops.around(600).empty());
  EXPECT_EQ(tops.around(801).size(), 1u);
}

TEST(DeepScan, TheTopIndexPassesOverFootprintsBesideABase) {
  TopIndex tops;
  tops.add(400, 100, 50, 0, 50, 0);  // x 100 .. 150
  const TopIndex::Entry& e = tops.around(400).front();
  struct Case {
    double x, xEnd, y, yEnd;
    bool besides;
  };
  for (const Case& c : std::vector<Case>{{150, 300, 0, 50, true},  // touching at x 150
                                         {0, 100, 0, 50, true},    // touching at x 100
                                         {149, 300, 0, 50, false}, // 1 mm over
                                         {0, 300, 50, 90, true},   // beside along y
                                         {120, 130, 10, 20, false}}) {
    EXPECT_EQ(e.besides(c.x, c.xEnd, c.y, c.yEnd), c.besides) << c.x << " " << c.y;
  }
}

TEST(DeepScan, TheSupportMemoKeepsBasesOfOneSpaceOnly) {
  SupportMemo memo;
  memo.begin(5.0);
  EXPECT_EQ(memo.bound(), 5.0);
  EXPECT_EQ(memo.find(3, 0, 0, 400, 100, 200), nullptr);
  memo.store(3, 0, 0, 400, 100, 200, 12345.0);
  ASSERT_NE(memo.find(3, 0, 0, 400, 100, 200), nullptr);
  EXPECT_EQ(*memo.find(3, 0, 0, 400, 100, 200), 12345.0);
  // Another height, corner or footprint is another base, also in its slot.
  EXPECT_EQ(memo.find(3, 0, 0, 401, 100, 200), nullptr);
  EXPECT_EQ(memo.find(3, 1, 0, 400, 100, 200), nullptr);
  EXPECT_EQ(memo.find(3, 0, 0, 400, 200, 100), nullptr);
  EXPECT_EQ(memo.find(4, 0, 0, 400, 100, 200), nullptr);
  // A base in a slot far past the others, and one that takes a slot over.
  memo.store(900, 10, 0, 400, 100, 200, 77.0);
  ASSERT_NE(memo.find(900, 10, 0, 400, 100, 200), nullptr);
  EXPECT_EQ(*memo.find(900, 10, 0, 400, 100, 200), 77.0);
  EXPECT_EQ(*memo.find(3, 0, 0, 400, 100, 200), 12345.0);
  memo.store(3, 0, 20, 400, 100, 200, 55.0);
  EXPECT_EQ(memo.find(3, 0, 0, 400, 100, 200), nullptr);
  EXPECT_EQ(*memo.find(3, 0, 20, 400, 100, 200), 55.0);
  memo.begin(7.0);
  EXPECT_EQ(memo.find(3, 0, 20, 400, 100, 200), nullptr);
  EXPECT_EQ(memo.find(900, 10, 0, 400, 100, 200), nullptr);
}

TEST(DeepScan, TheSupportMemoGivesItsCarriersOnlyForBasesInItsRegion) {
  SupportMemo memo;
  memo.begin(5.0);
  EXPECT_EQ(memo.carriersOf(0, 0, 400, 10, 10), nullptr);
  memo.carriers().push_back(TopIndex::Entry{400, 0, 100, 0, 100, 3});
  memo.setRegion(SupportMemo::Region{-1, 201, -1, 101, 400});
  struct Case {
    const char* name;
    double x, y, z, dx, dy;
    bool given;
  };
  const Case cases[] = {{"inside", 0, 0, 400, 100, 100, true},
                        {"the whole region", -1, -1, 400, 202, 102, true},
                        {"out at the far end", 150, 0, 400, 52, 100, false},
                        {"out on the near side", -1.5, 0, 400, 10, 10, false},
                        {"out across", 0, 50, 400, 10, 52, false},
                        {"another height", 0, 0, 400.25, 100, 100, false}};
  for (const Case& c : cases) {
    const std::vector<TopIndex::Entry>* got = memo.carriersOf(c.x, c.y, c.z, c.dx, c.dy);
    EXPECT_EQ(got != nullptr, c.given) << c.name;
    if (got != nullptr) {
      EXPECT_EQ(got->size(), 1U) << c.name;
    }
  }
  memo.begin(5.0);
  EXPECT_EQ(memo.carriersOf(0, 0, 400, 100, 100), nullptr);
}

// In a load of mixed boxes at part support, a block tested with a memo
// begun for its space (its bound, the areas it keeps and the few boxes it
// walks) passes exactly when it passes on its own, with the same boxes.
TEST(DeepScan, ATestWithTheSpacesMemoAgreesWithOneWithout) {
  using engine_test::makeBox;
  using engine_test::makeContainer;
  const ContainerSpec container = makeContainer({.length = 2400, .width = 1500, .height = 1400});
  const std::vector<PlanItem> items{PlanItem(makeBox("a", {310, 270, 190}), 30, 1),
                                    PlanItem(makeBox("b", {450, 330, 280}), 20, 1),
                                    PlanItem(makeBox("c", {170, 140, 120}), 60, 1)};
  PackOptions::Fields f;
  f.mode = PackingMode::maxLoad;
  f.computeLevel = 4;
  f.minSupportRatio = 0.6;
  const SearchContext context(container, items, {30, 20, 60}, PackOptions(f));
  const std::vector<Block>& blocks = context.blocks().blocks();
  DeepState state(context);
  int compared = 0, passed = 0, placed = 0;
  while ((!state.spaces().empty() || state.reopenSpaces()) && placed < 25) {
    for (std::size_t s = 0; s < state.spaces().spaces().size(); ++s) {
      const Cuboid space = state.spaces().spaces()[s];
      SupportMemo memo;
      state.beginSpace(memo, space);
      for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        if (b.dx > space.dx + 0.5 || b.dy > space.dy + 0.5 || b.dz > space.dz + 0.5) continue;
        const Point3 corner = state.cornerFor(space, b);
        BlockPlacement with, without;
        const bool a = state.test(i, corner, with, &memo);
        const bool c = state.test(i, corner, without);
        ASSERT_EQ(a, c) << "block " << i << " in space " << s << " after " << placed;
        if (a) {
          ASSERT_EQ(with.boxes.size(), without.boxes.size());
          for (std::size_t k = 0; k < with.boxes.size(); ++k) {
            ASSERT_EQ(with.boxes[k].box.space, without.boxes[k].box.space);
            ASSERT_EQ(with.boxes[k].box.stackLevel, without.boxes[k].box.stackLevel);
          }
          ++passed;
        }
        ++compared;
      }
    }
    // Small blocks first, so that the load has many tops at many heights.
    const std::size_t space = state.chooseSpace();
    std::vector<BlockPlacement> found = state.bestBlocks(space, 40);
    if (found.empty()) {
      state.dropSpace(space);
      continue;
    }
    const auto fewest = std::min_element(
        found.begin(), found.end(),
        [](const BlockPlacement& x, const BlockPlacement& y) { return x.boxes.size() < y.boxes.size(); });
    state.place(*fewest);
    ++placed;
  }
  EXPECT_GT(placed, 5);
  EXPECT_GT(passed, 1000);
  EXPECT_GT(compared, passed);
}

// A state that works its spaces out afresh after every block (each rebuild
// going on from the one before) has the spaces of a state that does so
// only when asked, also when the smallest box offered changes between
// rebuilds: the small boxes, of a lower priority, are offered only after the
// others.
TEST(DeepScan, ARebuildGoingOnFromTheLastOneGivesTheSpacesOfAFreshOne) {
  using engine_test::makeBox;
  using engine_test::makeContainer;
  const ContainerSpec container = makeContainer({.length = 3000, .width = 2300, .height = 2200});
  const std::vector<PlanItem> items{PlanItem(makeBox("small", {150, 120, 110}), 40, 1),
                                    PlanItem(makeBox("mid", {430, 370, 290}), 30, 2),
                                    PlanItem(makeBox("big", {610, 480, 420}), 12, 2)};
  PackOptions::Fields f;
  f.mode = PackingMode::maxLoad;
  f.computeLevel = 4;
  f.minSupportRatio = 0.6;
  const SearchContext context(container, items, {40, 30, 12}, PackOptions(f));
  ASSERT_EQ(context.classOrder(), (std::vector<int>{2, 1}));
  // Single boxes, so that there are many blocks.
  std::vector<std::size_t> singles;
  const std::vector<Block>& blocks = context.blocks().blocks();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].boxCount() == 1) singles.push_back(i);
  }
  DeepState often(context);
  DeepState once(context);
  int placedBlocks = 0;
  for (int priority : context.classOrder()) {
    often.offerDownTo(priority);
    once.offerDownTo(priority);
    ASSERT_EQ(often.spaces().spaces(), once.spaces().spaces()) << "offering " << priority;
    while (!once.spaces().empty()) {
      const std::size_t space = once.chooseSpace();
      const Cuboid room = once.spaces().spaces()[space];
      BlockPlacement p;
      bool placed = false;
      for (std::size_t i : singles) {
        const Block& b = blocks[i];
        if (b.dx > room.dx || b.dy > room.dy || b.dz > room.dz || once.remaining(b.itemA) == 0 ||
            context.priorityClass(b.itemA) < priority) {
          continue;
        }
        if (once.test(i, once.cornerFor(room, b), p)) {
          placed = true;
          break;
        }
      }
      if (!placed) {
        once.dropSpace(space);
        continue;
      }
      once.place(p);
      often.place(p);
      ++placedBlocks;
      often.reopenSpaces();
      DeepState fresh = once;
      fresh.reopenSpaces();
      ASSERT_EQ(often.spaces().spaces(), fresh.spaces().spaces()) << "after block " << placedBlocks;
    }
  }
  EXPECT_GT(placedBlocks, 40);
  EXPECT_EQ(once.remaining(1), 0);
}

// A state that passes over the spaces it dropped for taking no block finds
// in them what a state that scans afresh finds: nothing while no box has
// landed at their floor, and a block once one has. A box at the far end
// leaves the space above it, reaching over the empty floor before it, with
// no block that stands; a box on that floor then carries one there.
struct BarrenCase {
  const char* name;
  double support;
};

class DeepBarrenSpaces : public ::testing::TestWithParam<BarrenCase> {};

TEST_P(DeepBarrenSpaces, ASpaceThatTookNoBlockTakesOneOnceABoxLandsAtItsFloor) {
  using engine_test::makeBox;
  using engine_test::makeContainer;
  const BarrenCase c = GetParam();
  const ContainerSpec container = makeContainer({.length = 1200, .width = 500, .height = 1000});
  const std::vector<PlanItem> items{PlanItem(makeBox("slab", {600, 500, 400}), 4, 1)};
  PackOptions::Fields f;
  f.mode = PackingMode::maxLoad;
  f.computeLevel = 4;
  f.minSupportRatio = c.support;
  const SearchContext context(container, items, {4}, PackOptions(f));
  const std::vector<Block>& blocks = context.blocks().blocks();
  std::size_t slab = blocks.size();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].boxCount() == 1 && blocks[i].dx == 600 && blocks[i].dy == 500 &&
        blocks[i].dz == 400) {
      slab = i;
    }
  }
  ASSERT_LT(slab, blocks.size());
  DeepState passing(context);
  DeepState fresh(context);
  auto put = [&](const Point3& corner) {
    BlockPlacement p;
    ASSERT_TRUE(passing.test(slab, corner, p)) << c.name;
    passing.place(p);
    fresh.place(p);
  };
  const Cuboid above{0, 0, 400, 1200, 500, 600};
  auto indexOf = [&](const DeepState& s) {
    const auto& list = s.spaces().spaces();
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), above) - list.begin());
  };
  // Both states must find the same blocks there, and `taken` says whether
  // there are any.
  auto same = [&](bool taken, const char* when) {
    const std::size_t a = indexOf(passing), b = indexOf(fresh);
    ASSERT_LT(a, passing.spaces().spaces().size()) << c.name << " " << when;
    ASSERT_LT(b, fresh.spaces().spaces().size()) << c.name << " " << when;
    const std::vector<BlockPlacement> x = passing.bestBlocks(a, 8);
    const std::vector<BlockPlacement> y = fresh.bestBlocks(b, 8);
    ASSERT_EQ(!y.empty(), taken) << c.name << " " << when;
    ASSERT_EQ(x.size(), y.size()) << c.name << " " << when;
    for (std::size_t k = 0; k < x.size(); ++k) {
      EXPECT_EQ(x[k].block, y[k].block) << c.name << " " << when;
      EXPECT_EQ(x[k].corner, y[k].corner) << c.name << " " << when;
    }
  };
  put(Point3{600, 0, 0});
  same(false, "with the far box alone");
  passing.dropBarrenSpace(indexOf(passing));
  fresh.dropSpace(indexOf(fresh));
  // Back again with nothing placed since.
  ASSERT_TRUE(passing.reopenSpaces());
  ASSERT_TRUE(fresh.reopenSpaces());
  same(false, "back with nothing placed since");
  passing.dropBarrenSpace(indexOf(passing));
  fresh.dropSpace(indexOf(fresh));
  put(Point3{0, 0, 0});
  ASSERT_TRUE(passing.reopenSpaces());
  ASSERT_TRUE(fresh.reopenSpaces());
  same(true, "with a box on the floor before the far one");
}

INSTANTIATE_TEST_SUITE_P(Supports, DeepBarrenSpaces,
                         ::testing::Values(BarrenCase{"full support", 1.0},
                                           BarrenCase{"part support", 0.6}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A space that took no box of the first priority class is scanned again
// once the next class is offered, and takes its boxes.
TEST(DeepBarrenSpacesClasses, ASpaceBarrenForOneClassTakesTheNext) {
  using engine_test::makeBox;
  using engine_test::makeContainer;
  const ContainerSpec container = makeContainer({.length = 1200, .width = 500, .height = 1000});
  // The beam fits the container lengthwise only, never the space before
  // the slab: that space takes nothing of the first class.
  const std::vector<PlanItem> items{PlanItem(makeBox("slab", {600, 500, 400}), 1, 2),
                                    PlanItem(makeBox("beam", {1010, 480, 620}), 1, 2),
                                    PlanItem(makeBox("cube", {100, 100, 100}), 10, 1)};
  PackOptions::Fields f;
  f.mode = PackingMode::maxLoad;
  f.computeLevel = 4;
  const SearchContext context(container, items, {1, 1, 10}, PackOptions(f));
  ASSERT_EQ(context.classOrder(), (std::vector<int>{2, 1}));
  const std::vector<Block>& blocks = context.blocks().blocks();
  std::size_t slab = blocks.size();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].itemA == 0 && blocks[i].dx == 600 && blocks[i].dz == 400) slab = i;
  }
  ASSERT_LT(slab, blocks.size());
  DeepState passing(context);
  DeepState fresh(context);
  BlockPlacement p;
  ASSERT_TRUE(passing.test(slab, Point3{600, 0, 0}, p));
  passing.place(p);
  fresh.place(p);
  const Cuboid front{0, 0, 0, 600, 500, 1000};
  auto indexOf = [&](const DeepState& s) {
    const auto& list = s.spaces().spaces();
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), front) - list.begin());
  };
  ASSERT_LT(indexOf(passing), passing.spaces().spaces().size());
  ASSERT_TRUE(passing.bestBlocks(indexOf(passing), 4).empty());
  passing.dropBarrenSpace(indexOf(passing));
  fresh.dropSpace(indexOf(fresh));
  passing.offerDownTo(1);
  fresh.offerDownTo(1);
  ASSERT_LT(indexOf(passing), passing.spaces().spaces().size());
  ASSERT_EQ(passing.spaces().spaces(), fresh.spaces().spaces());
  const std::vector<BlockPlacement> a = passing.bestBlocks(indexOf(passing), 4);
  const std::vector<BlockPlacement> b = fresh.bestBlocks(indexOf(fresh), 4);
  ASSERT_FALSE(b.empty());
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k].block, b[k].block);
}

// The same passing over, through a greedy load whose lines come in two
// priority classes: the spaces the first class left come back when the
// second is offered, and take its boxes.
TEST(DeepBarrenSpacesGreedy, OfferingALowerClassScansTheSpacesAgain) {
  using engine_test::makeBox;
  using engine_test::makeContainer;
  const ContainerSpec container = makeContainer({.length = 2400, .width = 1500, .height = 1400});
  const std::vector<PlanItem> items{PlanItem(makeBox("a", {610, 480, 420}), 60, 2),
                                    PlanItem(makeBox("b", {450, 330, 280}), 80, 2),
                                    PlanItem(makeBox("c", {170, 140, 120}), 200, 1)};
  PackOptions::Fields f;
  f.mode = PackingMode::maxLoad;
  f.computeLevel = 4;
  f.minSupportRatio = 1.0;
  const SearchContext context(container, items, {60, 80, 200}, PackOptions(f));
  ASSERT_EQ(context.classOrder(), (std::vector<int>{2, 1}));
  DeepState passing(context);
  DeepState fresh(context);
  int placed = 0, dropped = 0;
  for (const int priority : context.classOrder()) {
    passing.offerDownTo(priority);
    fresh.offerDownTo(priority);
    for (int step = 0; step < 5000; ++step) {
      if (passing.spaces().empty()) {
        const bool reopened = passing.reopenSpaces();
        ASSERT_EQ(fresh.reopenSpaces(), reopened) << "class " << priority << ", step " << step;
        if (!reopened) break;
      }
      ASSERT_EQ(passing.spaces().spaces(), fresh.spaces().spaces())
          << "class " << priority << ", step " << step;
      const std::size_t space = passing.chooseSpace();
      const std::vector<BlockPlacement> a = passing.bestBlocks(space, 40);
      const std::vector<BlockPlacement> b = fresh.bestBlocks(space, 40);
      ASSERT_EQ(a.size(), b.size()) << "class " << priority << ", step " << step;
      if (a.empty()) {
        passing.dropBarrenSpace(space);
        fresh.dropSpace(space);
        ++dropped;
        continue;
      }
      for (std::size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(a[k].block, b[k].block) << "class " << priority << ", step " << step;
        ASSERT_EQ(a[k].corner, b[k].corner) << "class " << priority << ", step " << step;
      }
      // Small blocks, so that the load takes many steps.
      const auto fewest = std::min_element(a.begin(), a.end(), [](const auto& x, const auto& y) {
        return x.boxes.size() < y.boxes.size();
      });
      passing.place(*fewest);
      fresh.place(*fewest);
      ++placed;
    }
  }
  EXPECT_GT(placed, 5);
  EXPECT_GT(dropped, 5);
  // The second class went into what the first left.
  EXPECT_LT(passing.remaining(2), 200);
}

// The scan turns blocks away by their sizes rounded to floats: in a space
// whose length lies a hair on either side of a row of boxes (plus the
// tolerance), it offers exactly the blocks whose exact sizes fit and that
// pass their test, on sizes that floats do not hold exactly. The space is
// what a wall of one box at the back leaves.
TEST(DeepScan, TheCompactSizesOfferExactlyTheBlocksWhoseSizesFit) {
  using engine_test::makeBox;
  using engine_test::makeContainer;
  const double box[] = {333.3, 271.7, 190.1};
  const double width = 2 * box[1] + 10, height = 4 * box[2] + 10;
  int boundary = 0;
  for (const double hair : {-1e-7, -1e-12, 0.0, 1e-12, 1e-7}) {
    const double length = 500 + 3 * box[0] - kTolerance + hair;
    const ContainerSpec container =
        makeContainer({.length = length, .width = width, .height = height});
    const std::vector<PlanItem> items{PlanItem(makeBox("wall", {500, width, height}), 1, 1),
                                      PlanItem(makeBox("odd", {box[0], box[1], box[2]}), 40, 1)};
    PackOptions::Fields f;
    f.mode = PackingMode::maxLoad;
    f.computeLevel = 4;
    const SearchContext context(container, items, {1, 40}, PackOptions(f));
    const std::vector<Block>& blocks = context.blocks().blocks();
    DeepState state(context);
    std::size_t wall = blocks.size();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      if (blocks[i].itemA == 0 && blocks[i].dx == 500) wall = i;
    }
    ASSERT_LT(wall, blocks.size());
    BlockPlacement p;
    ASSERT_TRUE(state.test(wall, Point3{0, 0, 0}, p));
    state.place(p);
    ASSERT_EQ(state.spaces().spaces().size(), 1U) << "hair " << hair;
    const Cuboid room = state.spaces().spaces()[0];
    std::vector<std::size_t> want;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const Block& b = blocks[i];
      if (b.itemA != 1 || b.countB != 0) continue;
      BlockPlacement q;
      if (b.dx <= room.dx + kTolerance && b.dy <= room.dy + kTolerance &&
          b.dz <= room.dz + kTolerance && state.test(i, state.cornerFor(room, b), q)) {
        want.push_back(i);
      }
      boundary += std::fabs(b.dx - room.dx - kTolerance) < 1e-6 ? 1 : 0;
    }
    std::vector<std::size_t> got;
    for (const BlockPlacement& q : state.bestBlocks(0, blocks.size())) got.push_back(q.block);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want) << "hair " << hair;
  }
  // Blocks three boxes long lie on the boundary in every case.
  EXPECT_GT(boundary, 5);
}

}  // namespace
}  // namespace boxvane::engine::deep
