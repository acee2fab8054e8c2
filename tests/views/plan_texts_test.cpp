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

TEST(PlanTexts, FleetAndComparisonAreNamedApart) {
  EXPECT_EQ(containerCountLabel(false), "用柜");
  EXPECT_EQ(containerCountUnit(false), "个");
  EXPECT_EQ(containerCountLabel(true), "可选柜型");
  EXPECT_EQ(containerCountUnit(true), "种");
  EXPECT_EQ(containerPagerText(0, 4, "40尺高柜", false), "第 1 / 4 柜 · 40尺高柜");
  EXPECT_EQ(containerPagerText(3, 4, "20尺柜", true), "方案 4 / 4 · 20尺柜");
}

TEST(PlanTexts, ComparisonChipNamesTheTypeAndItsUtilisation) {
  EXPECT_EQ(comparisonChipText("40尺高柜", 78.46), "40尺高柜 · 78.5%");
  EXPECT_EQ(comparisonChipText("20尺柜", 0), "20尺柜 · 0.0%");
}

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

}  // namespace
}  // namespace boxvane::views
