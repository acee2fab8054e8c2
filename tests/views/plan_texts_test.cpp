/*
 * Checks the Chinese texts for a packing plan and the rules that choose between them. The main
 * choice is whether the containers of a plan form a fleet or are types to compare; that answer,
 * passed on as a flag, selects the label, the unit and the pager wording. The rest covers the
 * notes on packing modes and the freight, where an amount of zero or less counts as not given and
 * leaves the text empty.
 */
#include "views/plan_texts.h"

#include <gtest/gtest.h>

namespace boxvane::views {
namespace {

TEST(PlanTexts, OnlyMultiCargoIsAFleet) {
  const struct {
    PackingMode mode;
    bool comparison;
  } cases[] = {{PackingMode::multiCargo, false},
               {PackingMode::singleCargo, true},
               {PackingMode::volumeRatio, true},
               {PackingMode::maxLoad, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(memberName(c.mode));
    EXPECT_EQ(comparesContainerTypes(c.mode), c.comparison);
  }
}

// A plan file does not say its mode; the container types it holds tell.
TEST(PlanTexts, AnOpenedPlanOfDifferentTypesIsAComparison) {
  const auto loadOf = [](const std::string& id) {
    ContainerSpec::Fields f;
    f.id = id;
    f.innerLengthMm = f.innerWidthMm = f.innerHeightMm = 1000;
    return ContainerLoad(ContainerSpec(f), {}, {});
  };
  // The containers differ in nothing but their id, so the id alone decides. A comparison needs at
  // least two containers and no id twice: an empty plan and a single container are none.
  const auto planOf = [&](std::vector<std::string> ids) {
    PackingPlan::Fields f;
    for (const auto& id : ids) f.containers.push_back(loadOf(id));
    return PackingPlan(f);
  };
  EXPECT_FALSE(looksLikeTypeComparison(planOf({})));
  EXPECT_FALSE(looksLikeTypeComparison(planOf({"iso_20gp"})));
  EXPECT_FALSE(looksLikeTypeComparison(planOf({"iso_20gp", "iso_20gp", "iso_20gp"})));
  EXPECT_TRUE(looksLikeTypeComparison(planOf({"iso_20gp", "iso_40gp", "iso_40hq"})));
  // A fleet is of one type: a repeated type is no comparison.
  EXPECT_FALSE(looksLikeTypeComparison(planOf({"iso_20gp", "iso_40gp", "iso_20gp"})));
  EXPECT_EQ(openedPlanTitle("装柜方案_1.json"), "已打开方案：装柜方案_1.json");
}

TEST(PlanTexts, FleetAndComparisonAreNamedApart) {
  EXPECT_EQ(containerCountLabel(false), "用柜");
  EXPECT_EQ(containerCountUnit(false), "个");
  EXPECT_EQ(containerCountLabel(true), "可选柜型");
  EXPECT_EQ(containerCountUnit(true), "种");
  // The index counts from 0 and the text from 1, so index 0 of 4 reads 1 / 4.
  EXPECT_EQ(containerPagerText(0, 4, "40尺高柜", false), "第 1 / 4 柜 · 40尺高柜");
  EXPECT_EQ(containerPagerText(3, 4, "20尺柜", true), "方案 4 / 4 · 20尺柜");
}

TEST(PlanTexts, ComparisonChipNamesTheTypeAndItsUtilisation) {
  EXPECT_EQ(comparisonChipText("40尺高柜", 78.46), "40尺高柜 · 78.5%");
  EXPECT_EQ(comparisonChipText("20尺柜", 0), "20尺柜 · 0.0%");
}

// With one cargo type selected nothing is left out, so single cargo mode has a note only from the
// second type on, and it names the first.
TEST(PlanTexts, ModeNotes) {
  const struct {
    const char* label;
    PackingMode mode;
    std::vector<std::string> selected;
    std::string note;
  } cases[] = {
      {"one cargo type", PackingMode::singleCargo, {"纸箱A"}, ""},
      {"several: the first is packed", PackingMode::singleCargo, {"纸箱A", "纸箱B"},
       "只计算第一种货物：纸箱A"},
      {"ratios", PackingMode::volumeRatio, {"纸箱A", "纸箱B"}, "各货物数量按所设体积比例计算"},
      {"fleet", PackingMode::multiCargo, {"纸箱A", "纸箱B"}, ""},
      {"max load", PackingMode::maxLoad, {"纸箱A", "纸箱B"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(modeNoteText(c.mode, c.selected), c.note);
  }
}

// The amount is rounded before the separators are set: 999.5 becomes 1000 and so gets a comma,
// which 999 does not.
TEST(PlanTexts, FreightInWholeYuanWithThousandsSeparators) {
  const struct {
    double cost;
    const char* text;
  } cases[] = {{9000, "运费 ¥9,000"}, {999, "运费 ¥999"},         {1234567.4, "运费 ¥1,234,567"},
               {999.5, "运费 ¥1,000"}, {0, ""},                   {-5, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cost);
    EXPECT_EQ(freightText(c.cost), c.text);
  }
  EXPECT_EQ(withFreight("方案一", 9000), "方案一 · 运费 ¥9,000");
  // Without a freight the dot between title and freight goes too.
  EXPECT_EQ(withFreight("方案一", 0), "方案一");
}

ContainerLoad loadWithFreight(double cost) {
  ContainerSpec::Fields f;
  f.id = "c";
  f.name = "柜";
  f.innerLengthMm = 5898;
  f.innerWidthMm = 2352;
  f.innerHeightMm = 2393;
  f.freightCost = cost;
  return ContainerLoad(ContainerSpec(f), {}, {});
}

PackingPlan planOf(std::vector<ContainerLoad> loads) {
  PackingPlan::Fields f;
  f.containers = std::move(loads);
  return PackingPlan(std::move(f));
}

// One container without a price makes the whole sum 0, since 4500 alone would pass for the freight
// of both. The priced container still reports its own 4500.
TEST(PlanTexts, AFleetHasAFreightOnlyWhenEveryContainerHasOne) {
  const PackingPlan priced = planOf({loadWithFreight(4500), loadWithFreight(4500)});
  EXPECT_EQ(planFreight(priced), 9000);
  const PackingPlan partly = planOf({loadWithFreight(4500), loadWithFreight(0)});
  EXPECT_EQ(planFreight(partly), 0);
  EXPECT_EQ(loadFreight(partly.containers()[0]), 4500);
}

}  // namespace
}  // namespace boxvane::views
