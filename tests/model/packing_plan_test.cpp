// Plan records: derived figures and the plan's JSON form.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/packing_plan.h"
#include "tests/model/fake_clock.h"

namespace boxvane {
namespace {

// The volume is the cube of the side, so a side of 1000 gives 1 m³, and a negative side gives a
// negative volume for the edge cases.
ContainerSpec cube(double sideMm) {
  return ContainerSpec(
      {.id = "cube", .innerLengthMm = sideMm, .innerWidthMm = sideMm, .innerHeightMm = sideMm});
}

// Only x sets the position; y and z keep their defaults. The volume depends on dx, dy and dz
// alone.
PlacedBox brick(double x, double dx, double dy, double dz, double kg = 1) {
  return PlacedBox({.boxId = "box_1", .boxName = "砖", .x = x, .dx = dx, .dy = dy, .dz = dz,
                    .weightKg = kg});
}

TEST(ContainerLoad, UtilisationOfUsedOverInnerVolume) {
  // Results are percentages with one decimal: 9 of 27 m³ gives 33.3 and 18 of 27 gives 66.7. An
  // inner volume of zero or below gives 0 instead of a division, while the used volume is still
  // reported as 0.125.
  const struct {
    const char* name;
    double side;
    std::vector<PlacedBox> placed;
    double used;
    double utilization;
  } cases[] = {
      {"empty", 1000, {}, 0, 0},
      {"half", 1000, {brick(0, 500, 1000, 1000)}, 0.5, 50.0},
      {"a third", 3000, {brick(0, 1000, 3000, 3000)}, 9, 33.3},
      {"two thirds", 3000, {brick(0, 1000, 3000, 3000), brick(1000, 1000, 3000, 3000)}, 18, 66.7},
      {"zero volume", 0, {brick(0, 500, 500, 500)}, 0.125, 0},
      {"negative volume", -1000, {brick(0, 500, 500, 500)}, 0.125, 0},
  };
  for (const auto& c : cases) {
    const ContainerLoad load(cube(c.side), c.placed, {});
    EXPECT_DOUBLE_EQ(load.usedVolumeM3(), c.used) << c.name;
    EXPECT_DOUBLE_EQ(load.utilization(), c.utilization) << c.name;
  }
}

TEST(PackingPlan, CountsAndWeightsSumOverLoads) {
  // The unplaced count adds the remainders, 3 + 5 = 8, not the requested 10 + 5. The weights 2.5 +
  // 4 give the 6.5 kg of this load.
  const ContainerLoad first(cube(1000),
                            {brick(0, 100, 100, 100, 2.5), brick(100, 100, 100, 100, 4)},
                            {UnplacedEntry("box_2", "b", 10, 3, std::string(kReasonNoRoom)),
                             UnplacedEntry("box_3", "c", 5, 5, std::string(kReasonTooLarge))});
  const ContainerLoad second(cube(2000), {brick(0, 1000, 1000, 1000, 1)}, {});
  // Plan utilisation divides the summed volumes, it does not average the loads: 1.002 of 9 m³
  // gives 11.1, where the mean of 0.2 and 12.5 would be about 6.4.
  const PackingPlan plan({.containers = {first, second}});
  EXPECT_EQ(first.unplacedCount(), 8);
  EXPECT_DOUBLE_EQ(first.totalWeightKg(), 6.5);
  EXPECT_EQ(plan.unplacedCount(), 8);
  EXPECT_EQ(plan.placedCount(), 3);
  EXPECT_DOUBLE_EQ(plan.totalWeightKg(), 7.5);
  // (0.002 + 1) / (1 + 8) m³
  EXPECT_DOUBLE_EQ(plan.utilization(), 11.1);
  // With no containers, or with only containers of zero volume, there is nothing to divide by and
  // the result is 0.
  EXPECT_EQ(PackingPlan().utilization(), 0);
  EXPECT_EQ(PackingPlan({.containers = {ContainerLoad(cube(0), {}, {})}}).utilization(), 0);
}

TEST(PackingPlan, DefaultsNameAndTime) {
  testing::FakeClock clock;
  // The fake clock has to be in place before a plan is made, because a plan without a time takes
  // the current one. It is declared after the clock it uses and so goes away first.
  ScopedClock useClock(clock);
  const PackingPlan made;
  EXPECT_EQ(made.name(), "装柜方案");
  EXPECT_EQ(made.createdAt(), clock.now);
  // 30 February has the right form but is no date. It is treated like a missing time and replaced
  // by the clock's, without an error.
  const PackingPlan read = packingPlanFromJson(Json::parse(R"({"createdAt": "2026-02-30"})"));
  EXPECT_EQ(read.name(), "装柜方案");
  EXPECT_EQ(read.createdAt(), clock.now);
  EXPECT_EQ(read.computeMs(), 0);
  EXPECT_TRUE(read.containers().empty());
}

TEST(PackingPlan, RoundTripToTheMicrosecondWithoutAlternatives) {
  // The fractions in x and z, the half-transparent colour and the distinct index values make a
  // rounded, dropped or swapped field visible.
  const PlacedBox placed({.boxId = "box_1_1",
                          .boxName = "箱",
                          .x = 10.5,
                          .y = 0,
                          .z = 400.25,
                          .dx = 600,
                          .dy = 400,
                          .dz = 400,
                          .orientation = OrientationId::E,
                          .colorValue = 0x80FF0000,
                          .weightKg = 18,
                          .sequence = 7,
                          .stackLevel = 1,
                          .deepIndex = 2,
                          .horzIndex = 3});
  const ContainerLoad load(*presetById("iso_20gp"), {placed},
                           {UnplacedEntry("box_2", "b", 4, 1, std::string(kReasonNoOrientation))});
  const PackingPlan other({.name = "其他", .createdAt = LocalDateTime{}});
  // The compute time of 5'000'000'000 ms does not fit in 32 bits, and the last six digits of the
  // time are microseconds, so narrowing either one breaks the round trip.
  const PackingPlan plan({.name = "多货多柜",
                          .createdAt = LocalDateTime{2026, 3, 7, 9, 15, 5, 123456},
                          .computeMs = 5'000'000'000,
                          .containers = {load, load},
                          .alternatives = {other}});
  const Json written = toJson(plan);
  // Alternatives are left out of the written form, so a plan that has some comes back without
  // them. That is why the fields are compared one by one below.
  EXPECT_FALSE(written.contains("alternatives"));
  EXPECT_EQ(written["createdAt"], "2026-03-07T09:15:05.123456");

  const PackingPlan back = packingPlanFromJson(Json::parse(written.dump(2)));
  EXPECT_EQ(back.name(), plan.name());
  EXPECT_EQ(back.createdAt(), plan.createdAt());
  EXPECT_EQ(back.computeMs(), plan.computeMs());
  EXPECT_EQ(back.containers(), plan.containers());
  EXPECT_TRUE(back.alternatives().empty());
}

TEST(PlacedBox, UnknownOrMissingOrientationReadsAsA) {
  // Names match exactly, so "b" is not B. A bad orientation does not reject the box, and the other
  // missing fields take their own defaults, such as the colour 0xFF4A90D9.
  for (const char* text : {R"({"orientation": "G"})", R"({"orientation": "b"})", R"({})"}) {
    const PlacedBox box = placedBoxFromJson(Json::parse(text));
    EXPECT_EQ(box.orientation(), OrientationId::A) << text;
    EXPECT_EQ(box.colorValue(), 0xFF4A90D9u) << text;
    EXPECT_EQ(box.boxId(), "") << text;
  }
  EXPECT_EQ(placedBoxFromJson(Json{{"orientation", "F"}}).orientation(), OrientationId::F);
}

TEST(PlacedBox, CompactTextPinsKeyOrderAndRealForms) {
  // Every field gets its own number, so two keys written with each other's value would show.
  const PlacedBox box({.boxId = "b", .boxName = "n", .x = 1, .y = 2, .z = 3, .dx = 4, .dy = 5,
                       .dz = 6, .orientation = OrientationId::C, .colorValue = 255, .weightKg = 7,
                       .sequence = 8, .stackLevel = 9, .deepIndex = 10, .horzIndex = 11});
  // Positions, sizes and weight are written as reals even when whole, 1 as 1.0, while the colour
  // and the counts stay integers.
  EXPECT_EQ(toJson(box).dump(),
            R"({"boxId":"b","boxName":"n","x":1.0,"y":2.0,"z":3.0,"dx":4.0,"dy":5.0,"dz":6.0,)"
            R"("orientation":"C","colorValue":255,"weightKg":7.0,"sequence":8,"stackLevel":9,)"
            R"("deepIndex":10,"horzIndex":11})");
  const UnplacedEntry entry("b", "n", 3, 2, "空间不足");
  // The third argument is what was requested and the fourth what remained, here 3 and 2; both are
  // integers, so swapping them would still compile.
  EXPECT_EQ(toJson(entry).dump(),
            R"({"boxId":"b","boxName":"n","requested":3,"remainder":2,"reason":"空间不足"})");
  EXPECT_EQ(unplacedEntryFromJson(toJson(entry)), entry);
}

TEST(ContainerLoad, MissingListsReadAsEmpty) {
  // The container is described by its id alone, and the two absent lists must not make the
  // decoding fail.
  const ContainerLoad load = containerLoadFromJson(Json::parse(R"({"container": {"id": "c"}})"));
  EXPECT_EQ(load.container().id(), "c");
  EXPECT_TRUE(load.placed().empty());
  EXPECT_TRUE(load.unplaced().empty());
}

}  // namespace
}  // namespace boxvane
