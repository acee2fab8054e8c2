// The beam search in several styles taking turns: the load it keeps is at
// least as full as each style's own search finds alone, and the same on
// every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/deep/beam_search.h"
#include "engine/work_pool.h"
#include "tests/engine/deep/full_support_options.h"
#include "tests/engine/fill_test_support.h"

namespace boxvane::engine::deep {
namespace {

using engine_test::makeBox;
using engine_test::makeContainer;

// Three lines in a sea container, more than it holds: the styles' loads
// differ.
struct Job {
  ContainerSpec container = makeContainer({.length = 5870, .width = 2330, .height = 2200});
  std::vector<PlanItem> items{PlanItem(makeBox("a", {497, 810, 273}), 120),
                              PlanItem(makeBox("b", {1024, 437, 251}), 100),
                              PlanItem(makeBox("c", {921, 815, 550}), 120)};
  std::vector<std::int64_t> counts{120, 100, 120};
};

double volumeIn(const Job& job, std::vector<SearchStyle> styles, std::size_t together) {
  EvaluationWeights weights;
  weights.styles = std::move(styles);
  weights.interleaved = together;
  const SearchContext context(job.container, job.items, job.counts, fullSupport(), weights);
  WorkPool pool(2);
  return beamSearch(context, SearchLimits{.effort = 3}, pool).volume();
}

TEST(BeamStyles, TakingTurnsKeepsTheFullestLoadOfEveryStyle) {
  const Job job;
  // The first style is not the best here, so the others must have run.
  const std::vector<SearchStyle> styles{{0.3, 0}, {0.1, 1}, {0.6, 1}};
  double fullestAlone = 0, leastAlone = 1e300;
  for (const SearchStyle& style : styles) {
    const double alone = volumeIn(job, {style}, 1);
    EXPECT_GT(alone, 0);
    fullestAlone = std::max(fullestAlone, alone);
    leastAlone = std::min(leastAlone, alone);
  }
  ASSERT_GT(fullestAlone, leastAlone + 1) << "the fixture should make the styles' loads differ";
  const double together = volumeIn(job, styles, styles.size());
  EXPECT_GT(fullestAlone, volumeIn(job, {styles.front()}, 1) + 1);
  EXPECT_GE(together, fullestAlone - 1);
  EXPECT_EQ(volumeIn(job, styles, styles.size()), together);
  // The styles past `interleaved` run only with time left, never with an
  // effort: with one taking turns, the result is the first style's alone.
  EXPECT_EQ(volumeIn(job, styles, 1), volumeIn(job, {styles.front()}, 1));
}

// Which of two spaces the corner rule fills first, in a container 2,000 mm
// wide: the distances to the back wall, the floor and the nearer side wall
// are compared smallest first.
TEST(BeamStyles, TheCornerRuleFillsTheSpaceNearestACornerFirst) {
  struct Case {
    const char* name;
    Cuboid a, b;
    bool aFirst;
  };
  const Case cases[] = {
      // (0, 0, 400) against (0, 150, 150): the sum of distances prefers b.
      {"on the floor at the back, far from a side",
       {0, 400, 0, 500, 1200, 800}, {150, 0, 150, 500, 500, 500}, true},
      // (0, 300, 300) against (0, 0, 100): the nearest back wall prefers a.
      {"against the back wall but high and inside",
       {0, 300, 300, 500, 1400, 500}, {100, 0, 0, 500, 500, 500}, false},
      // The far side wall counts as a side: (0, 0, 50) against (0, 0, 60).
      {"beside the far side wall", {0, 1500, 50, 400, 500, 400}, {60, 0, 0, 400, 500, 400}, true},
      // Equal distances: the larger space.
      {"a tie goes to the larger space", {0, 0, 200, 300, 300, 300}, {200, 0, 0, 300, 400, 300},
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearestCornerSpace({c.a, c.b}, 2000), c.aFirst ? 0u : 1u) << c.name;
    EXPECT_EQ(nearestCornerSpace({c.b, c.a}, 2000), c.aFirst ? 1u : 0u) << c.name;
  }
}

}  // namespace
}  // namespace boxvane::engine::deep
