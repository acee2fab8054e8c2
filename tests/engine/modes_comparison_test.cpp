// singleCargo, volumeRatio and maxLoad: one container of each candidate type,
// side by side.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/packing_modes.h"
#include "engine/plan_job.h"
#include "tests/engine/modes_test_support.h"

namespace boxvane::engine {
namespace {

using modes_test::box;
using modes_test::builtIn;
using modes_test::container;
using modes_test::loadNames;
using modes_test::options;
using modes_test::placedOf;

const BoxType kCube = box("cube", 1000, 1000, 1000);

TEST(SingleCargo, QuantityZeroFillsEachContainerWithoutLeftovers) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  const std::vector<PlanItem> items = {PlanItem(kCube, 0)};
  const PackingPlan plan = Plan(candidates, items, options(PackingMode::singleCargo));
  EXPECT_EQ(plan.name(), "单货多柜 · 货物cube");
  // Sorted by boxes placed: the 40'HQ (12 x 2 x 2) before the 20'GP (5 x 2 x 2).
  EXPECT_EQ(loadNames(plan), (std::vector<std::string>{"40'HQ 高柜", "20'GP 标准干货箱"}));
  ASSERT_EQ(plan.containers().size(), 2u);
  EXPECT_EQ(plan.containers()[0].placed().size(), 48u);
  EXPECT_EQ(plan.containers()[1].placed().size(), 20u);
  for (const auto& load : plan.containers()) EXPECT_TRUE(load.unplaced().empty());
  EXPECT_EQ(plan.computeMs(), 0);
  EXPECT_TRUE(plan.alternatives().empty());
}

TEST(SingleCargo, GivenQuantityShowsWhatIsLeftOver) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"), builtIn("iso_40hq")};
  // The largest quantity is the cargo; the other line is ignored.
  const std::vector<PlanItem> items = {PlanItem(box("other", 500, 500, 500), 3),
                                       PlanItem(kCube, 30)};
  const PackingPlan plan = Plan(candidates, items, options(PackingMode::singleCargo));
  ASSERT_EQ(plan.containers().size(), 2u);
  EXPECT_EQ(plan.containers()[0].placed().size(), 30u);
  EXPECT_EQ(plan.containers()[0].unplacedCount(), 0);
  const ContainerLoad& small = plan.containers()[1];
  EXPECT_EQ(small.placed().size(), 20u);
  ASSERT_EQ(small.unplaced().size(), 1u);
  EXPECT_EQ(small.unplaced()[0].requested(), 30);
  EXPECT_EQ(small.unplaced()[0].remainder(), 10);
  EXPECT_EQ(placedOf(small, "other"), 0);
}

TEST(SingleCargo, UnlimitedQuantityOffersAFifthMoreThanFits) {
  struct Case {
    BoxType cargo;
    int expected;
  };
  const ContainerSpec c = container("箱", 5000, 2000, 2000);  // 20 m3
  const std::vector<Case> cases = {
      {kCube, 20 * 12 / 10 + 12},
      {box("thin", 1000, 1000, 0), 9999},
      // A speck of a box would ask for billions: bounded past the placed-box limit.
      {box("speck", 1, 1, 1), 200001},
  };
  for (const auto& x : cases) EXPECT_EQ(unlimitedQuantity(c, x.cargo), x.expected) << x.cargo.id();
}

TEST(SingleCargo, SkipsContainersThatTakeNothing) {
  const std::vector<ContainerSpec> candidates = {builtIn("air_ake"), builtIn("iso_20gp")};
  const std::vector<PlanItem> items = {PlanItem(box("long", 1800, 1700, 1700), 0)};
  const PackingPlan plan = Plan(candidates, items, options(PackingMode::singleCargo));
  EXPECT_EQ(loadNames(plan), std::vector<std::string>{"20'GP 标准干货箱"});
}

TEST(VolumeRatio, OneToThreeSharesEightyEightPercent) {
  // 20 m3 x 0.88 = 17.6 m3 of 0.125 m3 boxes: a quarter is 35 boxes, three
  // quarters 105; all 140 fit (the container takes 160).
  const std::vector<ContainerSpec> candidates = {container("箱", 5000, 2000, 2000)};
  const std::vector<PlanItem> items = {PlanItem(box("a", 500, 500, 500), 1, 0, 1),
                                       PlanItem(box("b", 500, 500, 500), 1, 0, 3)};
  const std::vector<PlanItem> shares = volumeRatioItems(candidates[0], items);
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0].quantity(), 35);
  EXPECT_EQ(shares[1].quantity(), 105);
  EXPECT_EQ(shares[1].volumeRatio(), 3);

  const PackingPlan plan = Plan(candidates, items, options(PackingMode::volumeRatio));
  EXPECT_EQ(plan.name(), "体积比例 · 各柜混装");
  ASSERT_EQ(plan.containers().size(), 1u);
  EXPECT_EQ(placedOf(plan.containers()[0], "a"), 35);
  EXPECT_EQ(placedOf(plan.containers()[0], "b"), 105);
}

TEST(VolumeRatio, RatiosBelowOneCountAsOneAndEveryItemGetsABox) {
  const ContainerSpec c = container("箱", 5000, 2000, 2000);
  const std::vector<PlanItem> items = {PlanItem(box("a", 500, 500, 500), 1, 0, 0),
                                       PlanItem(box("b", 500, 500, 500), 1, 0, -4),
                                       PlanItem(box("huge", 4000, 2000, 2000), 1, 0, 1),
                                       PlanItem(box("flat", 500, 500, 0), 1, 0, 1)};
  std::vector<int> quantities;
  for (const auto& item : volumeRatioItems(c, items)) quantities.push_back(item.quantity());
  // A quarter of 17.6 m3 each; the huge box still gets one, the flat one 1.
  EXPECT_EQ(quantities, (std::vector<int>{35, 35, 1, 1}));
}

TEST(MaxLoad, SkipsTooSmallTypesAndSortsFullerFirst) {
  const std::vector<ContainerSpec> candidates = {builtIn("iso_40hq"), builtIn("air_ake"),
                                                 builtIn("iso_20gp")};
  // Both longer than any side of the AKE.
  const std::vector<PlanItem> items = {PlanItem(box("a", 1800, 1000, 1000), 5),
                                       PlanItem(box("b", 1700, 1000, 1000), 5)};
  const PackingPlan plan = Plan(candidates, items, options(PackingMode::maxLoad));
  EXPECT_EQ(plan.name(), "尽量装载 · 各柜对比");
  // Everything fits both; the same cargo fills more of the smaller 20'GP.
  EXPECT_EQ(loadNames(plan), (std::vector<std::string>{"20'GP 标准干货箱", "40'HQ 高柜"}));
  for (const auto& load : plan.containers()) EXPECT_EQ(load.placed().size(), 10u);
  EXPECT_GT(plan.containers()[0].utilization(), plan.containers()[1].utilization());
}

}  // namespace
}  // namespace boxvane::engine
