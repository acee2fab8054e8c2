// "重心均衡": hand-drawn loads whose centre of gravity a mirror or a swap
// moves to the middle, one where any move would leave a box unsupported,
// and generated jobs checked by the validator with the option on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/balance.h"
#include "engine/fill_run.h"
#include "engine/plan_job.h"
#include "engine/worker.h"
#include "model/weight_distribution.h"
#include "tests/engine/fill_test_support.h"
#include "tests/engine/generated_jobs.h"
#include "tests/engine/modes_test_support.h"
#include "tests/engine/plan_validator.h"

namespace boxvane::engine {
namespace {

using engine_test::typesOf;
using modes_test::box;
using modes_test::container;

// Boxes 1000 long and the full 2000 width of the container, so that only
// the length matters.
const BoxType kHeavy = box("heavy", 1000, 2000, 1000, 1000);
const BoxType kLight = box("light", 1000, 2000, 1000, 100);

PlacedBox at(const BoxType& type, double x, double z, int sequence, int stackLevel = 0,
             int deepIndex = 0) {
  return PlacedBox(PlacedBox::Fields{.boxId = type.id(),
                                     .boxName = type.name(),
                                     .x = x,
                                     .y = 0,
                                     .z = z,
                                     .dx = type.realLengthMm(),
                                     .dy = type.realWidthMm(),
                                     .dz = type.realHeightMm(),
                                     .colorValue = type.colorValue(),
                                     .weightKg = type.grossWeightKg(),
                                     .sequence = sequence,
                                     .stackLevel = stackLevel,
                                     .deepIndex = deepIndex});
}

std::vector<PlanItem> itemsOf(std::initializer_list<BoxType> types) {
  std::vector<PlanItem> items;
  for (const BoxType& t : types) items.emplace_back(t, 1);
  return items;
}

struct Spot {
  std::string boxId;
  double x;
  double z;
  int stackLevel;
  int deepIndex;
};

void expectLoadedAs(const ContainerLoad& load, const std::vector<Spot>& spots) {
  ASSERT_EQ(load.placed().size(), spots.size());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    SCOPED_TRACE(i);
    const PlacedBox& b = load.placed()[i];
    EXPECT_EQ(b.sequence(), static_cast<int>(i) + 1);
    EXPECT_EQ(b.boxId(), spots[i].boxId);
    EXPECT_DOUBLE_EQ(b.x(), spots[i].x);
    EXPECT_DOUBLE_EQ(b.z(), spots[i].z);
    EXPECT_EQ(b.stackLevel(), spots[i].stackLevel);
    EXPECT_EQ(b.deepIndex(), spots[i].deepIndex);
  }
}

TEST(Balance, MirrorMovesABackHeavyLoadTowardTheMiddle) {
  // Side view, closed end on the left, a 6000 long container:
  //   [  top 100  ]                    the top box rests on both stacks,
  //   [heavy][light]                   so the two are one slab 0..2000.
  // Centre x = (1000*500 + 100*1500 + 100*1000) / 1200 = 625. Mirrored in
  // its slab the heavy box stands at 1000..2000: (1000*1500 + 100*500 +
  // 100*1000) / 1200 = 1375, nearer the middle at 3000.
  const BoxType top = box("top", 2000, 2000, 500, 100);
  const auto items = itemsOf({kHeavy, kLight, top});
  const ContainerLoad load(container("c", 6000, 2000, 2000),
                           {at(kHeavy, 0, 0, 1), at(kLight, 1000, 0, 2, 0, 1), at(top, 0, 1000, 3, 1)},
                           {});
  EXPECT_DOUBLE_EQ(weightDistribution(load).centre->xMm, 625);
  const ContainerLoad balanced = balanceLoad(load, items);
  EXPECT_DOUBLE_EQ(weightDistribution(balanced).centre->xMm, 1375);
  // The light box is at the back now, so it goes in first.
  expectLoadedAs(balanced, {{"light", 0, 0, 0, 0}, {"heavy", 1000, 0, 0, 1}, {"top", 0, 1000, 1, 0}});
  EXPECT_LT(balanceOffset(balanced), balanceOffset(load));
  EXPECT_EQ(engine_test::validateLoad(balanced, PackOptions(), typesOf(items)),
            std::vector<std::string>{});
}

TEST(Balance, SwapsIndependentStacksButNotOnesABoxRestsOn) {
  // Three stacks in a 3000 long container: heavy, light, light. Alone, the
  // heavy one changes places with its neighbour: the centre goes from
  // (1000*500 + 100*1500 + 100*2500) / 1200 = 750 to exactly 1500.
  const auto items = itemsOf({kHeavy, kLight});
  const ContainerSpec c = container("c", 3000, 2000, 2000);
  const ContainerLoad free(
      c, {at(kHeavy, 0, 0, 1), at(kLight, 1000, 0, 2, 0, 1), at(kLight, 2000, 0, 3, 0, 2)}, {});
  const ContainerLoad swapped = balanceLoad(free, items);
  EXPECT_DOUBLE_EQ(weightDistribution(swapped).centre->xMm, 1500);
  expectLoadedAs(swapped, {{"light", 0, 0, 0, 0}, {"heavy", 1000, 0, 0, 1}, {"light", 2000, 0, 0, 2}});
  EXPECT_DOUBLE_EQ(balanceOffset(swapped), 0);

  // With a long box lying across all three (500..2500), moving any stack
  // would leave it without support, and mirroring the whole length only
  // moves the centre as far to the other side: the load stays as it is.
  const BoxType plank = box("plank", 2000, 2000, 500, 100);
  const auto bridgedItems = itemsOf({kHeavy, kLight, plank});
  std::vector<PlacedBox> bridged = free.placed();
  PlacedBox::Fields across = at(plank, 500, 1000, 4, 1).fields();
  bridged.emplace_back(across);
  const ContainerLoad held(c, bridged, {});
  ASSERT_EQ(engine_test::validateLoad(held, PackOptions(), typesOf(bridgedItems)),
            std::vector<std::string>{});
  EXPECT_EQ(balanceLoad(held, bridgedItems), held);
}

TEST(Balance, KeepsTheRowLimitsOfTheOrientations) {
  // light, light, heavy: the centre is at (100*500 + 100*1500 + 1000*2500)
  // / 1200 = 2250 of 3000. The heavy box would best change places with the
  // light one before it, but that light box would then be the third of a
  // row of boxes end to end, and its rule allows rows of two. The other
  // swap only moves the centre as far to the other side: the load stays.
  std::vector<OrientationRule> limits;
  for (OrientationId id : {OrientationId::A, OrientationId::B, OrientationId::C, OrientationId::D,
                           OrientationId::E, OrientationId::F}) {
    limits.push_back(OrientationRule{.id = id, .maxPlaceDeep = 2});
  }
  BoxType::Fields f = kLight.fields();
  f.id = "limited";
  f.rules = OrientationRules::fromList(limits);
  const BoxType limited(f);
  const auto items = itemsOf({kHeavy, limited});
  const ContainerLoad load(
      container("c", 3000, 2000, 2000),
      {at(limited, 0, 0, 1), at(limited, 1000, 0, 2, 0, 1), at(kHeavy, 2000, 0, 3, 0, 2)}, {});
  ASSERT_EQ(engine_test::validateLoad(load, PackOptions(), typesOf(items)),
            std::vector<std::string>{});
  EXPECT_EQ(balanceLoad(load, items), load);
  // Without the limit the same load is balanced exactly.
  const ContainerLoad unlimited(
      load.container(),
      {at(kLight, 0, 0, 1), at(kLight, 1000, 0, 2, 0, 1), at(kHeavy, 2000, 0, 3, 0, 2)}, {});
  EXPECT_DOUBLE_EQ(balanceOffset(balanceLoad(unlimited, itemsOf({kHeavy, kLight}))), 0);
}

TEST(Balance, MirrorsAcrossTheWidth) {
  // Two slabs along the length; the heavy narrow box sits against one side.
  // Mirroring its slab across the width brings the centre across to the
  // middle: y = (500*250 + 500*1750) / 1000 = 1000 of 2000.
  const BoxType narrow = box("narrow", 1000, 500, 500, 500);
  const auto items = itemsOf({narrow});
  PlacedBox::Fields second = at(narrow, 1000, 0, 2).fields();
  const ContainerLoad load(container("c", 2000, 2000, 2000), {at(narrow, 0, 0, 1), PlacedBox(second)},
                           {});
  const ContainerLoad balanced = balanceLoad(load, items);
  EXPECT_DOUBLE_EQ(weightDistribution(balanced).centre->yMm, 1000);
  EXPECT_DOUBLE_EQ(weightDistribution(balanced).centre->xMm, 1000);
  EXPECT_EQ(engine_test::validateLoad(balanced, PackOptions(), typesOf(items)),
            std::vector<std::string>{});
}

// No box is loaded after a box that stands in its way to the door.
void expectLoadableInOrder(const ContainerLoad& load) {
  const auto& boxes = load.placed();
  for (std::size_t j = 0; j < boxes.size(); ++j) {
    for (std::size_t i = 0; i < j; ++i) {
      const PlacedBox& earlier = boxes[i];
      const PlacedBox& later = boxes[j];
      const bool blocks = earlier.x() >= later.x() + later.dx() - 0.5 &&
                          earlier.y() < later.y() + later.dy() - 0.5 &&
                          earlier.y() + earlier.dy() - 0.5 > later.y() &&
                          earlier.z() < later.z() + later.dz() - 0.5 &&
                          earlier.z() + earlier.dz() - 0.5 > later.z();
      EXPECT_FALSE(blocks) << "box #" << i + 1 << " blocks the way of box #" << j + 1;
    }
  }
}

std::map<std::string, int> countsOf(const ContainerLoad& load) {
  std::map<std::string, int> counts;
  for (const PlacedBox& b : load.placed()) ++counts[b.boxId()];
  return counts;
}

TEST(Balance, GeneratedLoadsStayValidAndNeverMoveAway) {
  constexpr unsigned kBaseSeed = 19012;
  constexpr int kJobs = 160;
  int changed = 0;
  for (int n = 0; n < kJobs; ++n) {
    const unsigned seed = kBaseSeed + static_cast<unsigned>(n);
    const engine_test::Job job = engine_test::JobMaker(seed).make();
    SCOPED_TRACE("seed " + std::to_string(seed));
    const ContainerLoad load = fillContainer(job.container, job.items, job.options, job.switches);
    const ContainerLoad balanced = balanceLoad(load, job.items);
    const std::vector<BoxType> types = typesOf(job.items);
    if (balanced == load) continue;
    ++changed;
    // Every counter is worked out anew, so they hold exactly.
    const auto problems = engine_test::validateLoad(balanced, job.options, types);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
    expectLoadableInOrder(balanced);
    EXPECT_EQ(countsOf(balanced), countsOf(load));
    EXPECT_EQ(balanced.unplaced(), load.unplaced());
    EXPECT_DOUBLE_EQ(balanced.totalWeightKg(), load.totalWeightKg());
    EXPECT_LT(balanceOffset(balanced), balanceOffset(load));
    EXPECT_EQ(balanceLoad(load, job.items), balanced) << "not deterministic";
    if (::testing::Test::HasFailure()) return;
  }
  // The fixtures above are not the only loads it moves.
  EXPECT_GT(changed, kJobs / 4);
}

TEST(Balance, WholePlansWithTheOptionOnAreValid) {
  constexpr unsigned kBaseSeed = 91019;
  for (int n = 0; n < 12; ++n) {
    const unsigned seed = kBaseSeed + static_cast<unsigned>(n);
    engine_test::Job job = engine_test::JobMaker(seed).make();
    SCOPED_TRACE("seed " + std::to_string(seed));
    PackOptions::Fields f = job.options.fields();
    f.mode = n % 2 == 0 ? PackingMode::multiCargo : PackingMode::maxLoad;
    f.maxContainers = 4;
    f.balanceCentreOfGravity = true;
    const PackOptions on(f);
    f.balanceCentreOfGravity = false;
    const PackOptions off(f);
    const std::vector<ContainerSpec> candidates{job.container};
    const PackingPlan balanced = Plan(candidates, job.items, on);
    const PackingPlan plain = Plan(candidates, job.items, off);
    // Of equal score: as many boxes in as many containers, the centres no
    // farther out than without the option.
    EXPECT_EQ(balanced.placedCount(), plain.placedCount());
    EXPECT_EQ(balanced.containers().size(), plain.containers().size());
    EXPECT_LE(balanceOffset(balanced.containers()), balanceOffset(plain.containers()) + 1e-9);
    const std::vector<BoxType> types = typesOf(job.items);
    for (const ContainerLoad& load : balanced.containers()) {
      const auto problems = engine_test::validateLoad(load, on, types, {.exactCounters = false});
      EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
    }
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(Balance, GoldenJobsWithTheOptionOnAreValid) {
  int jobs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(BOXVANE_GOLDEN_JOBS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    const Job job = decodeJob(text.str());
    const PackOptions on = job.options.copyWith({.balanceCentreOfGravity = true});
    const PackingPlan plan = Plan(job.candidates, job.items, on);
    const std::vector<BoxType> types = typesOf(job.items);
    std::vector<const PackingPlan*> plans{&plan};
    for (const PackingPlan& alternative : plan.alternatives()) plans.push_back(&alternative);
    for (const PackingPlan* p : plans) {
      for (const ContainerLoad& load : p->containers()) {
        const auto problems = engine_test::validateLoad(load, on, types, {.exactCounters = false});
        EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
        expectLoadableInOrder(load);
      }
    }
    ++jobs;
  }
  EXPECT_GT(jobs, 20);
}

}  // namespace
}  // namespace boxvane::engine
