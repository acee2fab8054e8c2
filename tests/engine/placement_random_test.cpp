// Seeded random jobs placed box by box under random options and policies;
// every load must pass the independent validator, and the same job must give
// the same load twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/placement.h"
#include "tests/engine/placement_fixtures.h"
#include "tests/engine/plan_validator.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::makeBox;
using engine_test::makeContainer;

// Number of jobs in the first test. It also scales that test's floor on placed boxes: 300 cases
// must place more than 1500 in total.
constexpr int kCases = 300;

using engine_test::Random;

// One complete input for the placing loop. The entries of units refer to types by position, so
// types must keep its order once units is filled.
struct Job {
  ContainerSpec container;
  PackOptions options;
  std::vector<BoxType> types;
  std::vector<std::size_t> units;  // indexes into types, in placing order
};

// Gives each orientation its own rule, in which a limit or face mark keeps its default unless its
// chance comes up. All draws come from the caller's generator, so adding or removing one here also
// changes what randomJob draws afterwards.
OrientationRules randomRules(Random& r) {
  std::vector<OrientationRule> rules;
  for (const auto& row : kOrientations) {
    OrientationRule rule{.id = row.member, .allow = r.chance(80)};
    if (r.chance(30)) rule.supportStackClass = r.pick({0, 50, 100, 150});
    if (r.chance(25)) rule.maxPlaceVert = r.pick({1, 2, 3});
    if (r.chance(15)) rule.maxPlaceDeep = r.pick({1, 2, 4});
    if (r.chance(15)) rule.maxPlaceHorz = r.pick({1, 2, 3});
    if (r.chance(10)) rule.bottom = r.pick({FaceMark::required, FaceMark::forbidden});
    if (r.chance(10)) rule.head = r.pick({FaceMark::required, FaceMark::forbidden});
    rules.push_back(rule);
  }
  return OrientationRules::fromList(rules);
}

// Draws the container, options, box types and units in turn from one generator. A new draw shifts
// the values after it, so the existing seeds then stand for different jobs.
Job randomJob(unsigned seed) {
  Random r(seed);
  const double length = r.between(800, 3000);
  const double width = r.between(600, 2000);
  const double height = r.between(600, 2000);
  engine_test::ContainerDims dims{length, width, height};
  // The door is cut down from the inner size, so it is never larger than the container's
  // cross-section. Otherwise both door fields stay 0.
  if (r.chance(30)) {
    dims.doorWidth = width - r.between(0, 300);
    dims.doorHeight = height - r.between(0, 300);
  }
  if (r.chance(30)) dims.payloadKg = r.between(50, 600);

  PackOptions::Fields f;
  f.placementPolicy = r.pick(
      {PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst, PlacementPolicy::tightest});
  f.enableSupportCheck = r.chance(80);
  f.enableStackClassCheck = r.chance(80);
  f.enableWeightCheck = r.chance(80);
  f.enableDoorCheck = r.chance(80);
  f.minSupportRatio = r.pick({0.5, 0.6, 0.8, 1.0});
  // Zero is listed twice to make jobs without a margin more common.
  f.marginMm = r.pick({0.0, 0.0, 1.0, 2.5, 5.0});
  f.computeLevel = r.between(1, 3);

  Job job{makeContainer(dims), PackOptions(f), {}, {}};
  const int typeCount = r.between(1, 4);
  for (int t = 0; t < typeCount; ++t) {
    // Some sizes off the millimetre grid, to exercise the tolerances.
    const auto edge = [&r] { return r.between(100, 800) + (r.chance(20) ? 0.5 : 0.0); };
    // Braces evaluate their elements from left to right, so length, width and height are drawn in
    // that order.
    const engine_test::BoxDims box{edge(), edge(), edge()};
    job.types.push_back(makeBox("t" + std::to_string(t), box, r.between(1, 60),
                                r.pick({50, 100, 120}), randomRules(r)));
  }
  const int unitCount = r.between(10, 40);
  // Types are drawn with repeats, so one type may have many units and another none.
  for (int u = 0; u < unitCount; ++u) job.units.push_back(r.between(0, typeCount - 1));
  return job;
}

// Text for the failure trace. It omits the unit order, which randomJob rebuilds from the seed.
std::string describe(const Job& job) {
  std::ostringstream text;
  const ContainerSpec& c = job.container;
  text << "container " << c.innerLengthMm() << "x" << c.innerWidthMm() << "x" << c.innerHeightMm()
       << " door " << c.doorWidthMm() << "x" << c.doorHeightMm() << " payload "
       << c.maxPayloadKg() << "; options " << toJson(job.options).dump() << "; types";
  for (const BoxType& t : job.types) text << " " << toJson(t).dump();
  return text.str();
}

// Places every unit; checks what each step returns against the state.
ContainerPackState placeAll(const Job& job) {
  ContainerPackState state(job.container, job.options);
  double volume = 0;
  for (std::size_t index : job.units) {
    // Taken before the attempt, so that a refused unit must leave the count unchanged and a placed
    // one must raise it by exactly one.
    const std::size_t before = state.placedCount();
    const auto placed = tryPlaceUnit(state, job.types[index]);
    EXPECT_EQ(state.placedCount(), before + (placed ? 1 : 0));
    if (placed) {
      EXPECT_EQ(state.placed().back(), *placed);
      volume += placed->volumeMm3();
    }
    const auto& points = state.points();
    EXPECT_LE(points.size(), pointLimitsFor(job.options.computeLevel()).listLimit);
    // Checked after refused units too. Neighbours that compare equal still count as sorted.
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [&](const CandidatePoint& a, const CandidatePoint& b) {
                                 return pointLess(state.policy(), a, b);
                               }));
  }
  // Volumes reach 1.2e10 mm3, where neighbouring doubles are about 2e-6 apart. The tolerance
  // therefore covers accumulated rounding, yet is far below the volume of any box.
  EXPECT_NEAR(state.freeVolume(), job.container.innerVolumeMm3() - volume, 1e-3);
  return state;
}

TEST(RandomPlacementTest, EveryLoadPassesTheValidatorAndRepeatsExactly) {
  int placedTotal = 0;
  for (int i = 0; i < kCases; ++i) {
    const unsigned seed = 20240 + i;
    const Job job = randomJob(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(job));
    const ContainerPackState state = placeAll(job);
    const ContainerLoad load(job.container, state.placed(), {});
    const auto problems = engine_test::validateLoad(load, job.options, job.types);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    placedTotal += int(state.placedCount());

    // The replay starts from a fresh state and omits placeAll's checks. The comparison covers the
    // boxes and their order.
    ContainerPackState again(job.container, job.options);
    for (std::size_t index : job.units) tryPlaceUnit(again, job.types[index]);
    EXPECT_EQ(again.placed(), state.placed());
  }
  // The generator must produce real loads, not a run of empty containers.
  EXPECT_GT(placedTotal, kCases * 5);
}

TEST(RandomPlacementTest, ACopiedStateContinuesLikeTheOriginal) {
  for (int i = 0; i < 20; ++i) {
    const unsigned seed = 777 + i;
    const Job job = randomJob(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    ContainerPackState original(job.container, job.options);
    const std::size_t half = job.units.size() / 2;
    for (std::size_t u = 0; u < half; ++u) tryPlaceUnit(original, job.types[job.units[u]]);
    // Copied midway, with boxes already placed. If the two states shared mutable data, placing
    // into the original first would change what the copy does next.
    ContainerPackState copy = original;
    for (std::size_t u = half; u < job.units.size(); ++u) {
      const auto a = tryPlaceUnit(original, job.types[job.units[u]]);
      const auto b = tryPlaceUnit(copy, job.types[job.units[u]]);
      // Two refusals also match, as empty optionals compare equal.
      EXPECT_EQ(a, b);
    }
    // Catches candidate lists that drifted apart without yet changing a placement.
    EXPECT_EQ(copy.points(), original.points());
  }
}

}  // namespace
}  // namespace boxvane::engine
