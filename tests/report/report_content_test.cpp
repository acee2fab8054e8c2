// What the report says about a plan: fleet, freight, cargo left over, pages.

#include <gtest/gtest.h>

#include "report/report_content.h"
#include "tests/report/report_fixtures.h"

namespace boxvane::report {
namespace {

using testing::container;

ContainerLoad empty(const std::string& name, double freight,
                    std::vector<UnplacedEntry> unplaced = {}) {
  return ContainerLoad(container(name, 1000, 1000, 1000, 0, freight), {}, std::move(unplaced));
}

PackingPlan planOf(std::vector<ContainerLoad> loads) {
  return PackingPlan(PackingPlan::Fields{.containers = std::move(loads)});
}

TEST(ReportContent, FleetCountsContainersByTypeInOrder) {
  const PackingPlan plan = planOf({empty("40HQ", 0), empty("20GP", 0), empty("40HQ", 0)});
  const std::vector<FleetEntry> fleet = fleetOf(plan);
  ASSERT_EQ(fleet.size(), 2u);
  EXPECT_EQ(fleet[0].containerName, "40HQ");
  EXPECT_EQ(fleet[0].count, 2);
  EXPECT_EQ(fleetText(plan), "40HQ × 2，20GP × 1");
  EXPECT_EQ(fleetText(planOf({})), "无");
}

TEST(ReportContent, FreightSumsWhatIsKnownAndSaysWhatIsNot) {
  const struct {
    std::vector<double> costs;
    const char* text;
  } cases[] = {
      {{3200, 3200}, "6400"},
      {{3200, 0}, "3200（1 柜未知）"},
      {{0, 0}, "未知"},
      {{}, "未知"},
      {{1499.5}, "1500"},
  };
  for (const auto& c : cases) {
    std::vector<ContainerLoad> loads;
    for (double cost : c.costs) loads.push_back(empty("C", cost));
    EXPECT_EQ(freightText(planOf(loads)), c.text);
  }
}

TEST(ReportContent, LeftOversMergeByTypeAndReason) {
  const PackingPlan plan = planOf({
      empty("A", 0, {UnplacedEntry("p", "管", 10, 3, "空间不足"),
                     UnplacedEntry("q", "箱", 5, 0, "空间不足")}),
      empty("B", 0, {UnplacedEntry("p", "管", 10, 2, "空间不足"),
                     UnplacedEntry("p", "管", 10, 1, "尺寸超出集装箱")}),
  });
  const std::vector<LeftOver> left = leftOvers(plan);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].boxName, "管");
  EXPECT_EQ(left[0].count, 5);
  EXPECT_EQ(left[0].reason, "空间不足");
  EXPECT_EQ(left[1].count, 1);
  EXPECT_EQ(left[1].reason, "尺寸超出集装箱");
}

TEST(ReportContent, ModeAndDateTexts) {
  EXPECT_EQ(modeText(PackingMode::volumeRatio), "体积比例");
  EXPECT_EQ(modeText(std::nullopt), "未知");
  EXPECT_EQ(dateText(LocalDateTime{2026, 3, 7, 9, 15, 5, 123000}), "2026-03-07 09:15");
}

TEST(ReportContent, PageRangesFillTheFirstPageThenTheRest) {
  using Ranges = std::vector<std::pair<int, int>>;
  EXPECT_EQ(pageRanges(0, 6, 6), Ranges{});
  EXPECT_EQ(pageRanges(6, 6, 6), (Ranges{{0, 6}}));
  EXPECT_EQ(pageRanges(7, 6, 6), (Ranges{{0, 6}, {6, 7}}));
  EXPECT_EQ(pageRanges(10, 2, 4), (Ranges{{0, 2}, {2, 6}, {6, 10}}));
  EXPECT_EQ(pageRanges(2, 0, 0), (Ranges{{0, 1}, {1, 2}}));
}

TEST(ReportContent, BigPlansDrawTheStepsOfTheirFirstContainersOnly) {
  using Kind = StepPictures::Kind;
  // Eight steps each and all different, but container 2 is empty and
  // containers 3 and 7 are copies of 1 and 4.
  PackingPlan::Fields fields = testing::bigPlan(7).fields();
  fields.containers[1] = ContainerLoad(fields.containers[1].container(), {}, {});
  fields.containers[2] = fields.containers[0];
  fields.containers[6] = fields.containers[3];
  const PackingPlan plan(fields);
  const std::vector<int> counts{8, 0, 8, 8, 8, 8, 8};
  const Kind D = Kind::drawn, N = Kind::none, S = Kind::sameAs, L = Kind::leftOut;
  struct Case {
    int maxPictures;
    std::vector<Kind> kinds;
  };
  const Case cases[] = {
      {96, {D, N, S, D, D, D, S}},
      // Room for three: the sixth and later are left out, but a copy of one
      // drawn still points to it.
      {24, {D, N, S, D, D, L, S}},
      // Room for none: the first still gets its steps; a copy of one left
      // out is left out.
      {3, {D, N, S, L, L, L, L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxPictures);
    const std::vector<StepPictures> pictures = stepPicturesOf(plan, counts, c.maxPictures);
    ASSERT_EQ(pictures.size(), c.kinds.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(pictures[i].kind, c.kinds[i]) << i;
    EXPECT_EQ(pictures[2].sameAs, 0);
  }
  const auto few = stepPicturesOf(plan, counts, 3);
  EXPECT_EQ(firstLeftOut(few), 3);
  EXPECT_EQ(stepPicturesNote(few), "方案较大：从第 4 柜起不再画装柜步骤图（4 柜从略）");
  EXPECT_EQ(stepPicturesNote(stepPicturesOf(plan, counts)), "");
  EXPECT_EQ(stepPicturesOf(plan, counts, 24)[6].sameAs, 3);
  EXPECT_EQ(sameStepsText(1), "装柜步骤与第 1 柜相同，见第 1 柜的步骤页");
  EXPECT_EQ(leftOutStepsText(4), "本柜的装柜步骤图从略：方案较大，报告从第 4 柜起不再画步骤图");
  // Alternatives are named as the result panel names them.
  EXPECT_EQ(stepPicturesNote(few, true), "报告较长：从方案 4 起不再画装柜步骤图（4 种从略）");
  EXPECT_EQ(sameStepsText(1, true), "装柜步骤与方案 1 相同，见方案 1 的步骤页");
  EXPECT_EQ(leftOutStepsText(4, true), "本方案的装柜步骤图从略：报告较长，从方案 4 起不再画步骤图");
}

// The comparison modes show one container of each type to choose from; the
// other modes (and an unknown one) a fleet.
TEST(ReportContent, ComparisonModesNameAlternativesNotContainers) {
  const struct {
    std::optional<PackingMode> mode;
    bool alternatives;
    const char* title;
    const char* number;
  } cases[] = {
      {PackingMode::multiCargo, false, "第 2 / 3 柜 · 40'GP", "第 2 柜"},
      {std::nullopt, false, "第 2 / 3 柜 · 40'GP", "第 2 柜"},
      {PackingMode::singleCargo, true, "方案 2 / 3 · 40'GP", "方案 2"},
      {PackingMode::volumeRatio, true, "方案 2 / 3 · 40'GP", "方案 2"},
      {PackingMode::maxLoad, true, "方案 2 / 3 · 40'GP", "方案 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const bool alternatives = presentsAlternatives(c.mode);
    EXPECT_EQ(alternatives, c.alternatives);
    EXPECT_EQ(containerTitle(1, 3, "40'GP", alternatives), c.title);
    EXPECT_EQ(containerNumberText(2, alternatives), c.number);
  }
  // A plan opened from a file has no mode: its containers tell.
  ReportInput opened;
  opened.plan = planOf({empty("40HQ", 0), empty("20GP", 0)});
  EXPECT_TRUE(presentsAlternatives(opened));
  opened.plan = planOf({empty("40HQ", 0), empty("40HQ", 0)});
  EXPECT_FALSE(presentsAlternatives(opened));
  opened.mode = PackingMode::maxLoad;
  EXPECT_TRUE(presentsAlternatives(opened));
  EXPECT_EQ(typesText(planOf({empty("40HQ", 0), empty("20GP", 0), empty("40HQ", 0)})),
            "40HQ，20GP");
  EXPECT_EQ(typesText(planOf({})), "无");
}

}  // namespace
}  // namespace boxvane::report
