// Whole placement runs under the scan and under the index must give the same
// loads to the last bit: seeded random jobs (containers, options, policies,
// compute levels, rules, seeded blocks) placed box by box, then the two
// states probed with the same questions.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/block_builder.h"
#include "engine/placement.h"
#include "tests/engine/geometry_probe.h"
#include "tests/engine/seeded_random.h"
#include "tests/engine/placement_fixtures.h"

namespace boxvane::engine {
namespace {

using engine_test::expectSameBits;

// Also scales the least number of boxes the first test must place over all its jobs.
constexpr int kCases = 250;

using engine_test::Random;

// randomJob fills this by position, so the order of the members matters.
struct Job {
  ContainerSpec container;
  PackOptions options;
  std::vector<BoxType> types;
  std::vector<std::size_t> units;  // indexes into types, in placing order
  std::size_t blockCount = 0;      // boxes of types[0] laid as a seed block first
};

// A limit is set only when its chance comes up; otherwise the rule keeps the field's default, so
// most rules carry few limits at once.
OrientationRules randomRules(Random& r) {
  std::vector<OrientationRule> rules;
  for (const auto& row : kOrientations) {
    OrientationRule rule{.id = row.member, .allow = r.chance(85)};
    if (r.chance(30)) rule.supportStackClass = r.pick({0, 50, 100, 150});
    if (r.chance(20)) rule.maxPlaceVert = r.pick({1, 2, 3});
    if (r.chance(15)) rule.maxPlaceDeep = r.pick({1, 2, 4});
    if (r.chance(15)) rule.maxPlaceHorz = r.pick({1, 2, 3});
    rules.push_back(rule);
  }
  return OrientationRules::fromList(rules);
}

// Everything comes from the one generator, so the seed in a failure's trace is enough to rebuild
// the job. A changed draw alters what the fixed seeds of all three tests stand for.
Job randomJob(unsigned seed) {
  Random r(seed);
  // Now and then a long container, so the index spans many cells.
  const double length = r.chance(25) ? r.between(4000, 9000) : r.between(800, 3000);
  engine_test::ContainerDims dims{length, double(r.between(600, 2400)),
                                  double(r.between(600, 2600))};
  // Here the door is reduced in both directions or in neither: an inside width of 1000 and a draw
  // of 120 give a door 880 wide.
  if (r.chance(25)) {
    dims.doorWidth = dims.width - r.between(0, 300);
    dims.doorHeight = dims.height - r.between(0, 300);
  }
  if (r.chance(25)) dims.payloadKg = r.between(100, 1500);

  PackOptions::Fields f;
  f.placementPolicy = r.pick(
      {PlacementPolicy::bottomBackLeft, PlacementPolicy::backFirst, PlacementPolicy::tightest});
  f.enableSupportCheck = r.chance(80);
  f.enableStackClassCheck = r.chance(80);
  f.enableWeightCheck = r.chance(80);
  f.enableDoorCheck = r.chance(80);
  f.minSupportRatio = r.pick({0.5, 0.6, 0.8, 1.0});
  f.marginMm = r.pick({0.0, 0.0, 0.3, 1.0, 2.5});
  f.computeLevel = r.between(1, 3);

  Job job{engine_test::makeContainer(dims), PackOptions(f), {}, {}};
  const int typeCount = r.between(1, 5);
  for (int t = 0; t < typeCount; ++t) {
    // Some edges off the millimetre grid, so sums and tolerances are exercised.
    const auto edge = [&r] { return r.between(100, 900) + r.pick({0.0, 0.0, 0.5, 0.25, 0.1}); };
    // The fraction 0.1 has no exact binary value, so adding such edges in another order can change
    // the last bit, which the bitwise comparisons then show.
    job.types.push_back(engine_test::makeBox("t" + std::to_string(t), {edge(), edge(), edge()},
                                             r.between(1, 60), r.pick({50, 100, 120}),
                                             randomRules(r)));
  }
  const int unitCount = r.between(8, 32);
  for (int u = 0; u < unitCount; ++u) job.units.push_back(r.between(0, typeCount - 1));
  // The block is asked for on top of the units, not taken out of them, and buildBlock may lay
  // fewer boxes than this count.
  if (r.chance(25)) job.blockCount = r.between(1, 40);
  return job;
}

// Trace text, printed only with a failure. It leaves out the placing order of the units, which the
// seed gives back.
std::string describe(const Job& job) {
  std::ostringstream text;
  const ContainerSpec& c = job.container;
  text << "container " << c.innerLengthMm() << "x" << c.innerWidthMm() << "x" << c.innerHeightMm()
       << " door " << c.doorWidthMm() << "x" << c.doorHeightMm() << " payload "
       << c.maxPayloadKg() << "; block " << job.blockCount << "; options "
       << toJson(job.options).dump() << "; types";
  for (const BoxType& t : job.types) text << " " << toJson(t).dump();
  return text.str();
}

// The block is built without regard to the geometry kind, so the two states of a job start from
// the same boxes and can differ only in how they answer later questions.
ContainerPackState startState(const Job& job, GeometryKind kind) {
  if (job.blockCount == 0) return ContainerPackState(job.container, job.options, kind);
  const std::vector<PlacedBox> block =
      buildBlock(job.types[0], job.container, job.options, job.blockCount);
  return ContainerPackState(job.container, job.options, job.types[0], block, kind);
}

// Equality of doubles takes 0.0 and -0.0 as the same, so the coordinates are compared once more by
// their bits, and the label names the one that differs.
void expectSameBox(const PlacedBox& got, const PlacedBox& want) {
  EXPECT_EQ(got, want);
  expectSameBits("x", got.x(), want.x());
  expectSameBits("y", got.y(), want.y());
  expectSameBits("z", got.z(), want.z());
}

void expectSameStates(const ContainerPackState& index, const ContainerPackState& scan) {
  // The loop below indexes both lists by the scan's count, so unequal counts must end the helper
  // here. That leaves only this helper, not the test that called it.
  ASSERT_EQ(index.placedCount(), scan.placedCount());
  for (std::size_t i = 0; i < scan.placedCount(); ++i) {
    SCOPED_TRACE("placed box " + std::to_string(i));
    expectSameBox(index.placed()[i], scan.placed()[i]);
  }
  EXPECT_EQ(index.supportClasses(), scan.supportClasses());
  EXPECT_EQ(index.points(), scan.points());
  // A sum of doubles depends on the order of adding, so equal bits also need the boxes to have
  // been counted in the same order.
  expectSameBits("loaded", index.loadedKg(), scan.loadedKg());
  expectSameBits("free volume", index.freeVolume(), scan.freeVolume());
}

// The feasibility test and the contact measure at the states' own candidate
// points and at random spots, for every usable orientation of the job's types.
void expectSameProbes(const Job& job, const ContainerPackState& index,
                      const ContainerPackState& scan, Random& r) {
  const ContainerSpec& c = job.container;
  std::vector<Point3> spots(scan.points().begin(),
                            scan.points().begin() + std::min<std::size_t>(scan.points().size(), 6));
  for (int i = 0; i < 6; ++i) {
    // Spots may lie a little outside the container, x up to 0.6 past the far wall and z from 0.4
    // below the floor to 0.5 above the ceiling, so refusals at the limits are compared too.
    spots.push_back({r.between(0, int(c.innerLengthMm())) + r.pick({0.0, 0.4, 0.6}),
                     double(r.between(0, int(c.innerWidthMm()))),
                     r.between(0, int(c.innerHeightMm())) + r.pick({0.0, -0.4, 0.5})});
  }
  for (const BoxType& type : job.types) {
    for (const UsableOrientation& o : usableOrientations(type, job.options.marginMm())) {
      const OrientationRule& rule = type.rules().rule(o.id);
      for (const Point3& at : spots) {
        const PlacementCheck a = index.check(type, rule, at, o.size);
        const PlacementCheck b = scan.check(type, rule, at, o.size);
        EXPECT_EQ(a.ok, b.ok);
        // The counters are compared for refused spots as well, so both kinds must leave the same
        // values in them when the answer is no.
        EXPECT_EQ(a.stackLevel, b.stackLevel);
        EXPECT_EQ(a.deepIndex, b.deepIndex);
        EXPECT_EQ(a.horzIndex, b.horzIndex);
        expectSameBits("contact", index.contactArea(at, o.size), scan.contactArea(at, o.size));
        const auto settledIndex = settle(index, at, o.size);
        const auto settledScan = settle(scan, at, o.size);
        // Both results are read below, so a spot that settles in one state only has to stop the
        // probing before the empty one is used.
        ASSERT_EQ(settledIndex.has_value(), settledScan.has_value());
        if (settledScan) {
          expectSameBits("settled x", settledIndex->x, settledScan->x);
          expectSameBits("settled y", settledIndex->y, settledScan->y);
          expectSameBits("settled z", settledIndex->z, settledScan->z);
        }
        const Cuboid probe{at.x, at.y, at.z, o.size.dx, o.size.dy, o.size.dz};
        // Asking the geometries directly shows a difference that check and settle happen to hide.
        // The scan goes first here, the reverse of this file's own helpers.
        engine_test::expectSameAnswers(scan.geometry(), index.geometry(), probe);
      }
    }
  }
}

TEST(GeometryEquivalenceTest, IndexAndScanPlaceEveryJobAlike) {
  int placedTotal = 0;
  for (int i = 0; i < kCases; ++i) {
    const unsigned seed = 51000 + i;
    const Job job = randomJob(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(job));
    ContainerPackState scan = startState(job, GeometryKind::scan);
    ContainerPackState index = startState(job, GeometryKind::index);
    // Without these two checks the test could compare a kind with itself and pass for nothing.
    ASSERT_EQ(index.geometryKind(), GeometryKind::index);
    ASSERT_EQ(scan.geometryKind(), GeometryKind::scan);
    for (std::size_t u = 0; u < job.units.size(); ++u) {
      const BoxType& type = job.types[job.units[u]];
      const auto want = tryPlaceUnit(scan, type);
      const auto got = tryPlaceUnit(index, type);
      // Once one state takes a unit the other refuses, the loads differ and later comparisons mean
      // little, so the test ends at the first such unit.
      ASSERT_EQ(got.has_value(), want.has_value()) << "unit " << u;
      if (want) expectSameBox(*got, *want);
    }
    expectSameStates(index, scan);
    // A generator of its own keeps the probes independent of how many numbers the job used up.
    Random probes(seed);
    expectSameProbes(job, index, scan, probes);
    placedTotal += static_cast<int>(scan.placedCount());
    // An ASSERT in a helper only returns from the helper, so the failure is picked up here and the
    // test stops at the first bad job.
    if (HasFailure()) return;
  }
  // The generator must make real loads, not a run of empty containers.
  EXPECT_GT(placedTotal, kCases * 10);
}

// The fill settles a box of a shape no other unit has without the memos, so
// the memos miss the boxes stored meanwhile and must take them in later.
TEST(GeometryEquivalenceTest, IndexedTriesThatSkipTheMemosPlaceLikeTheScan) {
  for (int i = 0; i < 120; ++i) {
    const unsigned seed = 71000 + i;
    const Job job = randomJob(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(job));
    ContainerPackState scan = startState(job, GeometryKind::scan);
    ContainerPackState index = startState(job, GeometryKind::index);
    // Separate from the job's generator, so the choice of skips does not change the job that the
    // seed gives.
    Random skips(seed);
    // Now and then, mostly, or nearly always skipped.
    const int skipChance = skips.pick({20, 50, 90});
    for (std::size_t u = 0; u < job.units.size(); ++u) {
      const BoxType& type = job.types[job.units[u]];
      const bool keep = !skips.chance(skipChance);
      const auto want = tryPlaceUnit(scan, type);
      // Only the index is told to skip; the scan runs as usual and gives the expected box. At a
      // chance of 90 about one try in ten uses the memos, after some nine that passed them by.
      const auto got = tryPlaceUnit(index, type, keep);
      ASSERT_EQ(got.has_value(), want.has_value()) << "unit " << u;
      if (want) expectSameBox(*got, *want);
    }
    expectSameStates(index, scan);
    if (HasFailure()) return;
  }
}

TEST(GeometryEquivalenceTest, ACopiedIndexedStateGoesOnLikeTheScan) {
  for (int i = 0; i < 30; ++i) {
    const unsigned seed = 61000 + i;
    const Job job = randomJob(seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(job));
    ContainerPackState scan = startState(job, GeometryKind::scan);
    ContainerPackState index = startState(job, GeometryKind::index);
    // With 9 units, 4 are placed before the copy and 5 after it. The results of the single tries
    // are not looked at, since the final states are compared box by box.
    const std::size_t half = job.units.size() / 2;
    for (std::size_t u = 0; u < half; ++u) {
      tryPlaceUnit(scan, job.types[job.units[u]]);
      tryPlaceUnit(index, job.types[job.units[u]]);
    }
    // From here only the copy is filled. It must share no changing data with the original, or its
    // new boxes would show up there.
    ContainerPackState copy = index;
    EXPECT_EQ(copy.geometryKind(), GeometryKind::index);
    for (std::size_t u = half; u < job.units.size(); ++u) {
      const BoxType& type = job.types[job.units[u]];
      tryPlaceUnit(scan, type);
      tryPlaceUnit(copy, type);
    }
    expectSameStates(copy, scan);
    // The original stayed where the copy was taken.
    EXPECT_EQ(index.geometry().size(), index.placedCount());
    // Equal counts are allowed, because every unit of the second half may be refused.
    EXPECT_LE(index.placedCount(), copy.placedCount());
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace boxvane::engine
