// The free spaces of the deep search: after any sequence of boxes carved out
// they must stay empty, maximal (none inside another) and cover every empty
// point, carved one by one or a few at once; and the space picked next and the rounding it ranks by must agree
// with the rules they stand for.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/box_relations.h"
#include "engine/deep/free_spaces.h"

namespace boxvane::engine::deep {
namespace {

// The containment the carve drops pieces by.
bool inside(const Cuboid& a, const Cuboid& b) {
  return a.x >= b.x - 1e-9 && a.y >= b.y - 1e-9 && a.z >= b.z - 1e-9 &&
         a.x + a.dx <= b.x + b.dx + 1e-9 && a.y + a.dy <= b.y + b.dy + 1e-9 &&
         a.z + a.dz <= b.z + b.dz + 1e-9;
}

bool containsPoint(const Cuboid& c, double x, double y, double z) {
  return x > c.x && x < c.x + c.dx && y > c.y && y < c.y + c.dy && z > c.z && z < c.z + c.dz;
}

struct Scene {
  const char* name;
  unsigned seed;
  // Each box is made shorter by up to this on its far sides, so that boxes
  // miss touching by less than the tolerance.
  double gap;
};

// Boxes on a 100 mm grid of a 1,200 x 800 x 600 container, placed where no
// earlier box is, each carved out in turn; every space is checked after
// each carve against every box and every empty grid cell.
class FreeSpacesScene : public ::testing::TestWithParam<Scene> {};

TEST_P(FreeSpacesScene, SpacesStayEmptyMaximalAndCoverEveryEmptyCell) {
  const Scene scene = GetParam();
  constexpr int nx = 12, ny = 8, nz = 6;
  constexpr double cell = 100;
  std::mt19937 random(scene.seed);
  std::vector<char> taken(nx * ny * nz, 0);
  auto at = [&](int i, int j, int k) -> char& { return taken[(k * ny + j) * nx + i]; };
  FreeSpaces spaces(Cuboid{0, 0, 0, nx * cell, ny * cell, nz * cell});
  std::vector<Cuboid> boxes;
  FreeSpaces grouped(Cuboid{0, 0, 0, nx * cell, ny * cell, nz * cell});
  std::vector<Cuboid> group;
  std::size_t groupSize = 2;
  std::uniform_real_distribution<double> shrink(0, scene.gap);
  for (int attempt = 0; attempt < 400 && boxes.size() < 60; ++attempt) {
    const int i = static_cast<int>(random() % nx), j = static_cast<int>(random() % ny),
              k = static_cast<int>(random() % nz);
    const int di = 1 + static_cast<int>(random() % 3), dj = 1 + static_cast<int>(random() % 3),
              dk = 1 + static_cast<int>(random() % 2);
    if (i + di > nx || j + dj > ny || k + dk > nz) continue;
    bool free = true;
    for (int a = i; a < i + di && free; ++a)
      for (int b = j; b < j + dj && free; ++b)
        for (int c = k; c < k + dk && free; ++c) free = at(a, b, c) == 0;
    if (!free) continue;
    for (int a = i; a < i + di; ++a)
      for (int b = j; b < j + dj; ++b)
        for (int c = k; c < k + dk; ++c) at(a, b, c) = 1;
    const Cuboid box{i * cell, j * cell, k * cell, di * cell - shrink(random),
                     dj * cell - shrink(random), dk * cell - shrink(random)};
    boxes.push_back(box);
    spaces.carve(box, 0);
    // Carving a few boxes at once gives the same spaces in the same order.
    group.push_back(box);
    if (group.size() == groupSize) {
      grouped.carveEach(group, 0);
      group.clear();
      groupSize = 1 + random() % 5;
      ASSERT_EQ(grouped.spaces(), spaces.spaces()) << scene.name << " after box " << boxes.size();
    }
    const std::vector<Cuboid>& s = spaces.spaces();
    for (std::size_t a = 0; a < s.size(); ++a) {
      for (const Cuboid& placed : boxes) {
        ASSERT_FALSE(relations::overlapsBox(s[a], placed))
            << scene.name << ": space " << a << " after box " << boxes.size();
      }
      for (std::size_t b = 0; b < s.size(); ++b) {
        ASSERT_FALSE(a != b && inside(s[a], s[b]))
            << scene.name << ": space " << a << " inside " << b << " after box " << boxes.size();
      }
    }
    for (int a = 0; a < nx; ++a) {
      for (int b = 0; b < ny; ++b) {
        for (int c = 0; c < nz; ++c) {
          if (at(a, b, c) != 0) continue;
          bool covered = false;
          for (const Cuboid& space : s) {
            covered = covered ||
                      containsPoint(space, (a + 0.5) * cell, (b + 0.5) * cell, (c + 0.5) * cell);
          }
          ASSERT_TRUE(covered) << scene.name << ": cell " << a << ", " << b << ", " << c
                               << " after box " << boxes.size();
        }
      }
    }
  }
  EXPECT_GE(boxes.size(), 30U) << scene.name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, FreeSpacesScene,
                         ::testing::Values(Scene{"touching", 1, 0}, Scene{"touching", 7, 0},
                                           Scene{"touching", 23, 0},
                                           Scene{"gaps below the tolerance", 5, 0.45},
                                           Scene{"gaps below the tolerance", 11, 0.45}),
                         [](const auto& info) { return "scene" + std::to_string(info.index); });

// The exact answers, not the C library's: some runtimes round the double
// just below a half up, as floor(v + 0.5) does, and ranks must not differ
// between platforms.
TEST(FreeSpacesRounding, RoundsHalfAwayFromZero) {
  const double largest = std::numeric_limits<double>::max();
  const double infinity = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    double rounded;
  } cases[] = {{0.0, 0.0},
               {-0.0, -0.0},
               {0.5, 1.0},
               {1.5, 2.0},
               {2.5, 3.0},
               {-0.5, -1.0},
               {-2.5, -3.0},
               {0.49999999999999994, 0.0},  // below a half: adding 0.5 would round up
               {-0.49999999999999994, -0.0},
               {1234.4999999999998, 1234.0},
               {1234.5, 1235.0},
               {4503599627370495.5, 4503599627370496.0},  // the last doubles with a fraction
               {4503599627370496.0, 4503599627370496.0},
               {9007199254740992.0, 9007199254740992.0},
               {-4503599627370495.5, -4503599627370496.0},
               {1e300, 1e300},
               {largest, largest},
               {infinity, infinity},
               {-infinity, -infinity},
               {std::numeric_limits<double>::denorm_min(), 0.0}};
  for (const auto& c : cases) {
    const double got = roundHalfAway(c.value);
    EXPECT_EQ(got, c.rounded) << c.value;
    EXPECT_EQ(std::signbit(got), std::signbit(c.rounded)) << c.value;
  }
  EXPECT_TRUE(std::isnan(roundHalfAway(std::nan(""))));
}

struct NextCase {
  const char* name;
  std::vector<Cuboid> spaces;
  int rule;
  std::size_t want;
};

class NextSpaceCase : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextSpaceCase, PicksTheSpaceOfTheLowestRank) {
  const NextCase& c = GetParam();
  EXPECT_EQ(nextSpace(c.spaces, 1000, c.rule), c.want) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ranks, NextSpaceCase,
    ::testing::Values(
        NextCase{"nearest the far end", {{300, 0, 0, 10, 10, 10}, {100, 0, 0, 10, 10, 10}}, 0, 1},
        NextCase{"then nearest the floor",
                 {{100.4, 0, 50, 10, 10, 10}, {99.6, 0, 20, 10, 10, 10}, {100.2, 0, 30, 10, 10, 10}},
                 0,
                 1},
        NextCase{"then nearest a side wall",
                 {{0, 200, 0, 10, 10, 10}, {0, 985, 0, 10, 10, 10}, {0, 500, 0, 10, 10, 10}},
                 0,
                 1},
        NextCase{"then the larger",
                 {{0, 0, 0, 10, 10, 10}, {0, 0, 0, 10, 30, 10}, {0, 0, 0, 10, 20, 10}},
                 0,
                 1},
        NextCase{"the first of equal ranks",
                 {{50, 0, 0, 10, 10, 10}, {10, 0, 0, 10, 10, 10}, {10, 0, 0, 10, 10, 10}},
                 0,
                 1},
        NextCase{"a later best after an early one",
                 {{90, 0, 0, 10, 10, 10}, {40, 0, 0, 10, 10, 10}, {70, 0, 0, 10, 10, 10},
                  {20, 0, 0, 10, 10, 10}, {30, 0, 0, 10, 10, 10}},
                 0,
                 3},
        NextCase{"distance summed over the far end, the floor and a side wall",
                 {{100, 0, 0, 10, 10, 10}, {0, 0, 60, 10, 10, 10}, {0, 40, 0, 10, 10, 10}},
                 1,
                 2}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace boxvane::engine::deep
