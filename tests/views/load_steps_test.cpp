/*
 * Checks how buildLoadSteps turns a load into numbered loading steps. It walks the boxes by
 * sequence number and starts a new step whenever the type or the orientation changes, so a type
 * that returns later gets a step of its own. The helpers build loads from short specs, which keeps
 * the grouping table down to type, orientation and sequence. The other tests build their boxes
 * field by field, because they check the array counts, the summed weight and the figures taken
 * from the first box of a run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "views/load_steps.h"

namespace boxvane::views {
namespace {

ContainerSpec testContainer() {
  ContainerSpec::Fields f;
  f.id = "ctn_test";
  f.name = "测试柜";
  f.innerLengthMm = 12000;
  f.innerWidthMm = 2350;
  f.innerHeightMm = 2690;
  return ContainerSpec(f);
}

struct BoxSpec {
  std::string boxId;
  OrientationId orientation;
  int sequence;
};

// Sets no position, so the boxes of one load share the same place; the grouping cases do not look
// at the array counts. The name is built from the id so that a step's name can be checked against
// the expected id.
PlacedBox placed(const BoxSpec& spec) {
  PlacedBox::Fields f;
  f.boxId = spec.boxId;
  f.boxName = "name of " + spec.boxId;
  f.orientation = spec.orientation;
  f.sequence = spec.sequence;
  f.dx = 600;
  f.dy = 400;
  f.dz = 300;
  f.weightKg = 10;
  return PlacedBox(f);
}

// Keeps the order of the specs in the placed list, which lets a case hand over boxes out of
// sequence.
ContainerLoad loadOf(const std::vector<BoxSpec>& specs) {
  std::vector<PlacedBox> boxes;
  for (const BoxSpec& spec : specs) boxes.push_back(placed(spec));
  return ContainerLoad(testContainer(), std::move(boxes), {});
}

struct ExpectedStep {
  std::string boxId;
  OrientationId orientation;
  int count;
  // Boxes loaded up to and including this step.
  int cumulativeCount;
};

struct GroupingCase {
  const char* name;
  std::vector<BoxSpec> boxes;
  std::vector<ExpectedStep> steps;
};

using O = OrientationId;

// Steps are runs, not groups: orientations A, A, B, B, A give counts 2, 2, 1 and running totals 2,
// 4, 5. The last box does not join the first step although type and orientation match.
TEST(BuildLoadSteps, CutsRunsOfOneTypeInOneOrientation) {
  const std::vector<GroupingCase> cases = {
      {"empty load", {}, {}},
      {"one orientation, another, then the first again",
       {{"p", O::A, 1}, {"p", O::A, 2}, {"p", O::B, 3}, {"p", O::B, 4}, {"p", O::A, 5}},
       {{"p", O::A, 2, 2}, {"p", O::B, 2, 4}, {"p", O::A, 1, 5}}},
      {"two types alternating box by box",
       {{"p", O::A, 1}, {"q", O::A, 2}, {"p", O::A, 3}, {"q", O::A, 4}},
       {{"p", O::A, 1, 1}, {"q", O::A, 1, 2}, {"p", O::A, 1, 3}, {"q", O::A, 1, 4}}},
      {"placed list out of sequence order is walked by sequence",
       {{"q", O::C, 3}, {"p", O::A, 1}, {"q", O::C, 4}, {"p", O::A, 2}},
       {{"p", O::A, 2, 2}, {"q", O::C, 2, 4}}},
      {"one long run",
       {{"p", O::F, 1}, {"p", O::F, 2}, {"p", O::F, 3}},
       {{"p", O::F, 3, 3}}},
  };
  for (const GroupingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<LoadStep> steps = buildLoadSteps(loadOf(c.boxes));
    // Stops the test before the loop below would index past the shorter list.
    ASSERT_EQ(steps.size(), c.steps.size());
    // Lives outside the loop over steps, so sequence numbers must rise across step borders as well
    // as within a step.
    int sequenceBefore = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const LoadStep& step = steps[i];
      const ExpectedStep& want = c.steps[i];
      EXPECT_EQ(step.number, static_cast<int>(i) + 1);
      EXPECT_EQ(step.boxName, "name of " + want.boxId);
      EXPECT_EQ(step.orientation, want.orientation);
      EXPECT_EQ(step.count, want.count);
      EXPECT_EQ(step.cumulativeCount, want.cumulativeCount);
      ASSERT_EQ(step.stepBoxes.size(), static_cast<std::size_t>(want.count));
      for (const PlacedBox& box : step.stepBoxes) {
        EXPECT_EQ(box.boxId(), want.boxId);
        EXPECT_GT(box.sequence(), sequenceBefore);
        sequenceBefore = box.sequence();
      }
    }
  }
}

// 24 boxes of 100 x 100 x 100 laid 4 deep, 3 across and 2 high. The x
// positions wobble by 0.2 mm either side of the grid, as the engine's
// tolerance allows:
//   x: 0, 100.2 / 99.8, 200, 300   -> 4 distinct whole millimetres
TEST(BuildLoadSteps, CountsTheArrayAfterRoundingToWholeMillimetres) {
  std::vector<PlacedBox> boxes;
  int sequence = 0;
  for (int k = 0; k < 2; ++k) {
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 4; ++i) {
        PlacedBox::Fields f;
        f.boxId = "p";
        f.boxName = "纸箱";
        // Only the second column wobbles: 100.2 where j + k is even, 99.8 where it is odd.
        // Unrounded, x would have five distinct values and countX would come out as 5.
        f.x = i * 100.0 + (i == 1 ? ((j + k) % 2 == 0 ? 0.2 : -0.2) : 0.0);
        f.y = j * 100.0;
        f.z = k * 100.0;
        f.dx = f.dy = f.dz = 100;
        f.weightKg = 1.25;
        f.colorValue = 0xFF112233;
        f.sequence = ++sequence;
        boxes.push_back(PlacedBox(f));
      }
    }
  }
  const std::vector<LoadStep> steps =
      buildLoadSteps(ContainerLoad(testContainer(), std::move(boxes), {}));
  ASSERT_EQ(steps.size(), 1u);
  const LoadStep& step = steps[0];
  EXPECT_EQ(step.countX, 4);
  EXPECT_EQ(step.countY, 3);
  EXPECT_EQ(step.countZ, 2);
  EXPECT_EQ(step.count, 24);
  EXPECT_EQ(step.cumulativeCount, 24);
  // 24 boxes of 1.25 kg each.
  EXPECT_DOUBLE_EQ(step.weightKg, 30.0);
  EXPECT_EQ(step.colorValue, 0xFF112233u);
  EXPECT_EQ(step.boxName, "纸箱");
}

// Two positions are one when they round to the same whole millimetre; their distance does not
// decide. 100.4 and 100.6 are 0.2 apart and count as two, while 99.5 and 100.4 are 0.9 apart and
// count as one.
TEST(BuildLoadSteps, ComparesPositionsHalfAwayFromZero) {
  struct Case {
    double a, b;
    int distinct;
  };
  const Case cases[] = {
      {100.2, 99.8, 1},
      {100.4, 100.6, 2},  // 100 and 101
      {99.5, 100.4, 1},   // 99.5 rounds up to 100
      {-0.4, 0.4, 1},
      {-0.5, 0.4, 2},     // -0.5 rounds away to -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
    std::vector<PlacedBox> boxes;
    for (int i = 0; i < 2; ++i) {
      PlacedBox::Fields f;
      f.boxId = "p";
      f.x = i == 0 ? c.a : c.b;
      // The same pair goes into x and y so that both axes are checked, while the fixed z must give
      // a count of 1.
      f.y = i == 0 ? c.a : c.b;
      f.z = 7;
      // One type and rising sequence numbers keep both boxes in a single step, which the array
      // counts need.
      f.sequence = i + 1;
      boxes.push_back(PlacedBox(f));
    }
    const auto steps = buildLoadSteps(ContainerLoad(testContainer(), std::move(boxes), {}));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].countX, c.distinct);
    EXPECT_EQ(steps[0].countY, c.distinct);
    EXPECT_EQ(steps[0].countZ, 1);
  }
}

// The first box is the one with the lowest sequence number, not the first in the list: the boxes
// are handed over in reverse.
TEST(BuildLoadSteps, TakesSizeAndColourFromTheFirstBoxAndSumsWeight) {
  PlacedBox::Fields first;
  first.boxId = "p";
  first.boxName = "first";
  first.dx = 605;
  first.dy = 402;
  first.dz = 398;
  first.colorValue = 0xFFAA0000;
  first.weightKg = 18.5;
  first.sequence = 1;
  // Id and orientation stay the same, so the changed name, size and colour must not cut the run.
  PlacedBox::Fields second = first;
  second.boxName = "renamed later";
  second.dx = 1;
  second.colorValue = 0xFF00AA00;
  second.weightKg = 0.25;
  // A second distinct x, which makes countX 2.
  second.x = 605;
  second.sequence = 2;
  const auto steps = buildLoadSteps(
      ContainerLoad(testContainer(), {PlacedBox(second), PlacedBox(first)}, {}));
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].boxName, "first");
  EXPECT_EQ(steps[0].dx, 605);
  EXPECT_EQ(steps[0].dy, 402);
  EXPECT_EQ(steps[0].dz, 398);
  EXPECT_EQ(steps[0].colorValue, 0xFFAA0000u);
  EXPECT_DOUBLE_EQ(steps[0].weightKg, 18.75);
  EXPECT_EQ(steps[0].countX, 2);
  ASSERT_EQ(steps[0].stepBoxes.size(), 2u);
  EXPECT_EQ(steps[0].stepBoxes[0].boxName(), "first");
}

}  // namespace
}  // namespace boxvane::views
