// The rework of a search's best load: the part kept holds only blocks
// within the cut that still stand, and the rework never gives a load less
// full, the same on any thread count.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/deep/beam_search.h"
#include "engine/deep/deep_container.h"
#include "engine/deep/load_rework.h"
#include "engine/work_pool.h"
#include "tests/engine/deep/full_support_options.h"
#include "tests/engine/generated_jobs.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine::deep {
namespace {

using engine_test::typesOf;
using engine_test::makeBox;
using engine_test::makeContainer;

// The simple block of `nx` boxes of `item` along the length, in the
// orientation of the given size.
std::size_t rowOf(const SearchContext& context, std::size_t item, int nx,
                  std::array<long, 3> size) {
  const std::vector<Block>& blocks = context.blocks().blocks();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    if (b.simple && b.itemA == item && b.nx == nx && b.ny == 1 && b.nz == 1 &&
        std::lround(b.box.dx) == size[0] && std::lround(b.box.dy) == size[1] &&
        std::lround(b.box.dz) == size[2]) {
      return i;
    }
  }
  ADD_FAILURE() << "no block of " << nx << " boxes";
  return 0;
}

void placeAt(DeepState& state, std::size_t block, Point3 corner) {
  BlockPlacement p;
  ASSERT_TRUE(state.test(block, corner, p));
  state.place(p);
}

TEST(LoadRework, TheKeptPartHoldsTheRowsBeforeTheCutThatStillStand) {
  // A container 3 m long and 2 m wide, slabs a (1,000 x 1,000 x 500) and
  // cubes b (500). The load, in its order: a row of two slabs at the back
  // on one side (to 2,000 mm), a slab on it at the back (to 1,000), a slab
  // on the floor beside the row from 500 (to 1,500), a cube on that slab
  // (to 1,000), and a slab on the floor at the door (to 3,000).
  const ContainerSpec container = makeContainer({.length = 3000, .width = 2000, .height = 1000});
  const std::vector<PlanItem> items{PlanItem(makeBox("a", {1000, 1000, 500}), 6),
                                    PlanItem(makeBox("b", {500, 500, 500}), 4)};
  const SearchContext context(container, items, {6, 4}, fullSupport());
  const std::array<long, 3> slab{1000, 1000, 500}, cube{500, 500, 500};
  const DeepState start(context);
  DeepState load = start;
  placeAt(load, rowOf(context, 0, 2, slab), {0, 0, 0});
  placeAt(load, rowOf(context, 0, 1, slab), {0, 0, 500});
  placeAt(load, rowOf(context, 0, 1, slab), {500, 1000, 0});
  placeAt(load, rowOf(context, 1, 1, cube), {500, 1000, 500});
  placeAt(load, rowOf(context, 0, 1, slab), {2000, 0, 0});
  ASSERT_EQ(load.placed().size(), 6u);
  struct Case {
    double cut;
    std::vector<double> keptEnds;  // the far ends of the kept blocks, in order
    std::int64_t slabs, cubes;
  };
  const Case cases[] = {
      {3000, {2000, 1000, 1500, 1000, 3000}, 5, 1},
      {2999, {2000, 1000, 1500, 1000}, 4, 1},
      {2000, {2000, 1000, 1500, 1000}, 4, 1},
      // The row across the cut keeps its first slab, and the slab on it
      // stands.
      {1500, {1000, 1000, 1500, 1000}, 3, 1},
      // The slab beside has no row before the cut; the cube on it, though
      // within, loses its floor and goes too.
      {1200, {1000, 1000}, 2, 0},
      {999, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cut " + std::to_string(c.cut));
    const DeepState kept = keptPart(start, load, c.cut);
    std::vector<double> ends;
    for (const PlacedBlock& b : kept.blocksPlaced()) {
      ends.push_back(b.corner.x + context.blocks().blocks()[b.block].dx);
    }
    EXPECT_EQ(ends, c.keptEnds);
    EXPECT_EQ(kept.remaining(0), 6 - c.slabs);
    EXPECT_EQ(kept.remaining(1), 4 - c.cubes);
    EXPECT_NEAR(kept.volume(), (c.slabs * 1000.0 * 1000 + c.cubes * 500.0 * 500) * 500, 1);
    EXPECT_EQ(kept.placed().size(), static_cast<std::size_t>(c.slabs + c.cubes));
  }
  // Blocks placed before the start are not the rework's to drop.
  const DeepState from = keptPart(start, load, 1200);
  DeepState grown = from;
  placeAt(grown, rowOf(context, 0, 1, slab), {2000, 0, 0});
  EXPECT_EQ(keptPart(from, grown, 0).blocksPlaced().size(), 2u);
  EXPECT_EQ(keptPart(from, grown, 3000).blocksPlaced().size(), 3u);
}

// Three lines in a sea container, more than it holds.
struct SeaJob {
  ContainerSpec container = makeContainer({.length = 5870, .width = 2330, .height = 2200});
  std::vector<PlanItem> items{PlanItem(makeBox("a", {497, 810, 273}), 120),
                              PlanItem(makeBox("b", {1024, 437, 251}), 100),
                              PlanItem(makeBox("c", {921, 815, 550}), 120)};
};

TEST(LoadRework, ReworkedLoadsAreNeverLessFullAndTheSameOnAnyThreadCount) {
  const SeaJob job;
  struct Case {
    std::size_t rounds;
    std::size_t styles;
    std::vector<double> cuts;
  };
  const Case cases[] = {{0, 4, {0.8}}, {3, 1, {0.8}}, {6, 2, {0.5, 0.9}}, {8, 4, {0.7, 0.3}}};
  double without = 0, fullest = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("rounds " + std::to_string(c.rounds));
    EvaluationWeights weights;
    weights.reworkRounds = c.rounds;
    weights.reworkStyles = c.styles;
    weights.reworkCuts = c.cuts;
    WorkPool one(1), four(4);
    const auto a = searchDeepLoad(job.container, job.items, fullSupport(), {.effort = 3}, one,
                                  weights);
    const auto b = searchDeepLoad(job.container, job.items, fullSupport(), {.effort = 3}, four,
                                  weights);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->placed(), b->placed());
    EXPECT_TRUE(engine_test::validateLoad(*a, fullSupport(), typesOf(job.items)).empty());
    const double volume = loadVolume(*a);
    if (c.rounds == 0) without = volume;
    EXPECT_GE(volume, without - 1);
    fullest = std::max(fullest, volume);
  }
  EXPECT_GT(fullest, without + 1) << "the fixture should let a rework find a fuller load";
}

// The rework over generated jobs: their rules (orientations, stack classes,
// rows, payload, door, margins, priorities) hold in every reworked load.
TEST(LoadRework, ReworkedLoadsOfTheGeneratedJobsPassTheValidator) {
  EvaluationWeights weights;
  weights.reworkRounds = 4;
  weights.reworkCuts = {0.5, 0.8};
  WorkPool pool(2);
  for (unsigned n = 0; n < 80; ++n) {
    const unsigned seed = 20261221 + n;
    const engine_test::Job job = engine_test::JobMaker(seed).make();
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto load =
        searchDeepLoad(job.container, job.items, job.options, {.effort = 2}, pool, weights);
    ASSERT_TRUE(load.has_value()) << "a box of the search failed the packing state's test";
    const auto problems = engine_test::validateLoad(*load, job.options, typesOf(job.items));
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
}  // namespace boxvane::engine::deep
