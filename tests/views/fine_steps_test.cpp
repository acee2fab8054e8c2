// Finer loading steps: blocks placed wall by wall, layer by layer and row by
// row, cut where a loader would pause.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "views/fine_steps.h"

namespace boxvane::views {
namespace {

enum class Order { wallByWall, layerByLayer };

// nx deep x ny across x nz high boxes of 100 mm, one type and orientation.
ContainerLoad block(int nx, int ny, int nz, Order order, double x0 = 0) {
  std::vector<PlacedBox> placed;
  const auto add = [&](int ix, int iy, int iz) {
    placed.emplace_back(PlacedBox::Fields{.boxId = "a", .boxName = "箱", .x = x0 + ix * 100.0,
                                          .y = iy * 100.0, .z = iz * 100.0, .dx = 100, .dy = 100,
                                          .dz = 100, .weightKg = 2,
                                          .sequence = static_cast<int>(placed.size()) + 1});
  };
  if (order == Order::wallByWall) {
    for (int ix = 0; ix < nx; ++ix)
      for (int iz = 0; iz < nz; ++iz)
        for (int iy = 0; iy < ny; ++iy) add(ix, iy, iz);
  } else {
    for (int iz = 0; iz < nz; ++iz)
      for (int ix = 0; ix < nx; ++ix)
        for (int iy = 0; iy < ny; ++iy) add(ix, iy, iz);
  }
  const ContainerSpec c({.id = "c", .innerLengthMm = 12000, .innerWidthMm = 10000,
                         .innerHeightMm = 10000});
  return ContainerLoad(c, std::move(placed), {});
}

std::vector<int> counts(const std::vector<LoadStep>& steps) {
  std::vector<int> result;
  for (const LoadStep& s : steps) result.push_back(s.count);
  return result;
}

// The same boxes in the same order, numbered and counted anew.
void expectSameSequence(const std::vector<LoadStep>& coarse, const std::vector<LoadStep>& fine) {
  std::vector<int> a, b;
  for (const LoadStep& s : coarse)
    for (const PlacedBox& box : s.stepBoxes) a.push_back(box.sequence());
  int cumulative = 0;
  for (std::size_t i = 0; i < fine.size(); ++i) {
    EXPECT_EQ(fine[i].number, static_cast<int>(i) + 1);
    cumulative += fine[i].count;
    EXPECT_EQ(fine[i].cumulativeCount, cumulative);
    for (const PlacedBox& box : fine[i].stepBoxes) b.push_back(box.sequence());
  }
  EXPECT_EQ(a, b);
}

TEST(FineSteps, CutsBlocksAtWallsLayersAndRows) {
  const struct {
    const char* name;
    ContainerLoad load;
    std::vector<int> counts;
    int countX;  // of the first fine step
  } cases[] = {
      // Walls of 5 x 6 = 30: one wall per step.
      {"walls that fill a step", block(10, 5, 6, Order::wallByWall), std::vector<int>(10, 30), 1},
      // Walls of 2 x 3 = 6: five whole walls to a step.
      {"small walls joined", block(20, 2, 3, Order::wallByWall), std::vector<int>(4, 30), 5},
      // Layers of 10 x 5 = 50 placed layer by layer: each layer cut into rows
      // across of 5, six rows to a step, never across two layers.
      {"large layers cut into rows", block(10, 5, 2, Order::layerByLayer), {30, 20, 30, 20}, 6},
      // Walls of 8 x 5 = 40 whose rows across hold 8: three rows, then two.
      {"large walls cut into rows", block(2, 8, 5, Order::wallByWall), {24, 16, 24, 16}, 1},
      // One row across of 40 boxes: too long, stays whole.
      {"a row longer than a step", block(1, 40, 1, Order::wallByWall), {40}, 1},
      {"a small step stays", block(2, 3, 4, Order::wallByWall), {24}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<LoadStep> coarse = buildLoadSteps(c.load);
    const std::vector<LoadStep> fine = splitLoadSteps(coarse);
    EXPECT_EQ(counts(fine), c.counts);
    ASSERT_FALSE(fine.empty());
    EXPECT_EQ(fine.front().countX, c.countX);
    expectSameSequence(coarse, fine);
  }
}

TEST(FineSteps, KeepsStepsOfOtherTypesApartAndCarriesTheirFigures) {
  ContainerLoad first = block(10, 5, 6, Order::wallByWall);
  std::vector<PlacedBox> placed = first.placed();
  PlacedBox::Fields other = placed.back().fields();
  other.boxId = "b";
  other.boxName = "木箱";
  other.x = 2000;
  other.weightKg = 50;
  other.sequence = static_cast<int>(placed.size()) + 1;
  placed.emplace_back(other);
  const ContainerLoad load(first.container(), placed, {});
  const std::vector<LoadStep> fine = splitLoadSteps(buildLoadSteps(load));
  ASSERT_EQ(fine.size(), 11u);
  EXPECT_EQ(fine[0].weightKg, 60);
  EXPECT_EQ(fine[0].countY, 5);
  EXPECT_EQ(fine[0].countZ, 6);
  EXPECT_EQ(fine[10].boxName, "木箱");
  EXPECT_EQ(fine[10].count, 1);
  EXPECT_EQ(fine[10].cumulativeCount, 301);
}

TEST(FineSteps, NothingPlacedGivesNoSteps) {
  EXPECT_TRUE(splitLoadSteps({}).empty());
}

}  // namespace
}  // namespace boxvane::views
