// The free spaces of the deep search: after any sequence of boxes carved out
// they must stay empty, maximal (none inside another) and cover every empty
// point, carved one by one or a few at once; and the space picked next and the rounding it ranks by must agree
// with the rules they stand for.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/box_relations.h"
#include "engine/deep/deep_state.h"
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

// Boxes placed at random where no earlier box is, on a grid of 100 mm
// cells with gaps below the tolerance, in a 1,200 x 800 x 600 container.
std::vector<Cuboid> randomBoxes(unsigned seed, double gap) {
  constexpr int nx = 12, ny = 8, nz = 6;
  constexpr double cell = 100;
  std::mt19937 random(seed);
  std::vector<char> taken(nx * ny * nz, 0);
  auto at = [&](int i, int j, int k) -> char& { return taken[(k * ny + j) * nx + i]; };
  std::uniform_real_distribution<double> shrink(0, gap);
  std::vector<Cuboid> boxes;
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
    boxes.push_back(Cuboid{i * cell, j * cell, k * cell, di * cell - shrink(random),
                           dj * cell - shrink(random), dk * cell - shrink(random)});
  }
  return boxes;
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
  const Cuboid container{0, 0, 0, nx * cell, ny * cell, nz * cell};
  FreeSpaces spaces(container);
  std::vector<Cuboid> boxes;
  FreeSpaces grouped(container);
  std::vector<Cuboid> group;
  std::size_t groupSize = 2;
  std::mt19937 groupSizes(scene.seed + 1);
  for (const Cuboid& box : randomBoxes(scene.seed, scene.gap)) {
    boxes.push_back(box);
    spaces.carve(box, 0);
    // Carving a few boxes at once gives the same spaces in the same order.
    group.push_back(box);
    if (group.size() == groupSize) {
      grouped.carveEach(group, 0);
      group.clear();
      groupSize = 1 + groupSizes() % 5;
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
    // A cell is empty when no box holds its centre: the boxes fall short
    // of the grid lines by less than a cell.
    for (int a = 0; a < nx; ++a) {
      for (int b = 0; b < ny; ++b) {
        for (int c = 0; c < nz; ++c) {
          const double cx = (a + 0.5) * cell, cy = (b + 0.5) * cell, cz = (c + 0.5) * cell;
          const auto holds = [&](const Cuboid& q) { return containsPoint(q, cx, cy, cz); };
          if (std::any_of(boxes.begin(), boxes.end(), holds)) continue;
          ASSERT_TRUE(std::any_of(s.begin(), s.end(), holds))
              << scene.name << ": cell " << a << ", " << b << ", " << c << " after box " << boxes.size();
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

// The carve as plainly as it can be written: every piece of every space the
// box cuts, dropped when it lies in any space kept or in another piece (the
// first of two equal pieces kept).
void plainCarve(std::vector<Cuboid>& spaces, const Cuboid& p, double minEdge) {
  std::vector<Cuboid> kept, pieces;
  for (const Cuboid& s : spaces) {
    if (!relations::overlapsBox(s, p)) {
      kept.push_back(s);
      continue;
    }
    const Cuboid cut[] = {{s.x, s.y, s.z, p.x - s.x, s.dy, s.dz},
                          {p.x + p.dx, s.y, s.z, s.x + s.dx - p.x - p.dx, s.dy, s.dz},
                          {s.x, s.y, s.z, s.dx, p.y - s.y, s.dz},
                          {s.x, p.y + p.dy, s.z, s.dx, s.y + s.dy - p.y - p.dy, s.dz},
                          {s.x, s.y, s.z, s.dx, s.dy, p.z - s.z},
                          {s.x, s.y, p.z + p.dz, s.dx, s.dy, s.z + s.dz - p.z - p.dz}};
    const bool present[] = {p.x > s.x, p.x + p.dx < s.x + s.dx, p.y > s.y,
                            p.y + p.dy < s.y + s.dy, p.z > s.z, p.z + p.dz < s.z + s.dz};
    for (int k = 0; k < 6; ++k) {
      const Cuboid& c = cut[k];
      if (present[k] && c.dx >= minEdge - 1e-9 && c.dy >= minEdge - 1e-9 && c.dz >= minEdge - 1e-9) {
        pieces.push_back(c);
      }
    }
  }
  spaces = kept;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    bool covered = false;
    for (const Cuboid& k : kept) covered = covered || inside(pieces[i], k);
    for (std::size_t j = 0; j < pieces.size() && !covered; ++j) {
      if (j != i && inside(pieces[i], pieces[j]) && (!inside(pieces[j], pieces[i]) || j < i)) {
        covered = true;
      }
    }
    if (!covered) spaces.push_back(pieces[i]);
  }
}

struct CarveCase {
  const char* name;
  unsigned seed;
  double gap;
  double minEdge;
};

class FreeSpacesCarve : public ::testing::TestWithParam<CarveCase> {};

// The carve that checks each piece only against the spaces and pieces that
// can hold it gives the plain carve's spaces, in its order.
TEST_P(FreeSpacesCarve, GivesThePlainCarvesSpacesInOrder) {
  const CarveCase c = GetParam();
  const Cuboid container{0, 0, 0, 1200, 800, 600};
  FreeSpaces spaces(container);
  std::vector<Cuboid> plain{container};
  int box = 0;
  for (const Cuboid& b : randomBoxes(c.seed, c.gap)) {
    spaces.carve(b, c.minEdge);
    plainCarve(plain, b, c.minEdge);
    ++box;
    ASSERT_EQ(spaces.spaces(), plain) << c.name << " after box " << box;
  }
  EXPECT_GE(box, 30) << c.name;
}

// Carving with a smaller edge, dropping the spaces thinner than a larger
// one and carving on with that gives the spaces carved with the larger edge
// throughout, in their order (the rebuilt spaces of a search go on so when
// the smallest box left grows).
TEST_P(FreeSpacesCarve, DroppingThinSpacesAndCarvingOnGivesTheSpacesOfTheLargerEdge) {
  const CarveCase c = GetParam();
  const Cuboid container{0, 0, 0, 1200, 800, 600};
  const std::vector<Cuboid> boxes = randomBoxes(c.seed, c.gap);
  const double larger = c.minEdge + 120;
  for (const std::size_t switchAt : {std::size_t{5}, std::size_t{20}, boxes.size() / 2}) {
    FreeSpaces throughout(container);
    FreeSpaces switched(container);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      throughout.carve(boxes[i], larger);
      if (i < switchAt) {
        switched.carve(boxes[i], c.minEdge);
        continue;
      }
      if (i == switchAt) switched.dropSmallerThan(larger);
      switched.carve(boxes[i], larger);
      FreeSpaces expected = throughout;
      expected.dropSmallerThan(larger);
      ASSERT_EQ(switched.spaces(), expected.spaces())
          << c.name << " switching at " << switchAt << ", after box " << i + 1;
    }
  }
}

// The least corner distances kept with the spaces stay each space's own
// through carves one by one and a few at once, drops, and thin spaces
// dropped, in copies too; and the corner rule over them picks what it picks
// over the spaces alone.
TEST_P(FreeSpacesCarve, KeptCornerDistancesStayEachSpacesOwn) {
  const CarveCase c = GetParam();
  const Cuboid container{0, 0, 0, 1200, 800, 600};
  const std::vector<Cuboid> boxes = randomBoxes(c.seed, c.gap);
  auto check = [&](const FreeSpaces& f, const std::string& when) {
    ASSERT_EQ(f.leastDistances().size(), f.spaces().size()) << c.name << " " << when;
    for (std::size_t i = 0; i < f.spaces().size(); ++i) {
      ASSERT_EQ(f.leastDistances()[i], leastCornerDistance(f.spaces()[i], container.dy))
          << c.name << " " << when << ", space " << i;
    }
    ASSERT_EQ(nearestCornerSpace(f), nearestCornerSpace(f.spaces(), container.dy))
        << c.name << " " << when;
  };
  FreeSpaces one(container);
  FreeSpaces grouped(container);
  check(one, "empty");
  std::vector<Cuboid> group;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const std::string when = "after box " + std::to_string(i + 1);
    one.carve(boxes[i], c.minEdge);
    check(one, when);
    group.push_back(boxes[i]);
    if (group.size() == 3 || i + 1 == boxes.size()) {
      grouped.carveEach(group, c.minEdge);
      group.clear();
      check(grouped, when + ", grouped");
      ASSERT_EQ(grouped.spaces(), one.spaces()) << c.name << " " << when;
    }
    if (i % 7 == 3 && one.spaces().size() > 2) {
      // A drop in the middle, as a space that took no block is dropped.
      FreeSpaces copy = one;
      copy.drop(copy.spaces().size() / 2);
      check(copy, when + ", one dropped");
      copy.dropSmallerThan(c.minEdge + 150);
      check(copy, when + ", thin dropped");
      copy.carve(boxes[(i + 5) % boxes.size()], c.minEdge + 150);
      check(copy, when + ", carved after the drops");
      // Carved without the distances a while, then with them again.
      FreeSpaces bare = one;
      bare.setKeepsLeast(false);
      bare.carve(boxes[(i + 2) % boxes.size()], c.minEdge);
      bare.carveEach(std::vector<Cuboid>{boxes[(i + 3) % boxes.size()], boxes[(i + 4) % boxes.size()]},
                     c.minEdge);
      bare.drop(0);
      EXPECT_TRUE(bare.leastDistances().empty()) << c.name << " " << when;
      bare.setKeepsLeast(true);
      check(bare, when + ", distances back");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, FreeSpacesCarve,
    ::testing::Values(CarveCase{"touching", 3, 0, 0}, CarveCase{"touching, thin dropped", 9, 0, 150},
                      CarveCase{"gaps below the tolerance", 13, 0.45, 0},
                      CarveCase{"gaps, thin dropped", 17, 0.45, 90},
                      CarveCase{"gaps, thick only", 29, 0.3, 200}),
    [](const auto& info) { return "scene" + std::to_string(info.index); });

// The space the corner rule picks, against the rule written plainly: the
// three distances rounded half away from zero and sorted, then the larger
// space; the first of equal ranks. Coordinates of few whole millimetres
// with fractions near a half make many ties and rounding cases.
TEST(FreeSpacesCornerRule, PicksWhatThePlainRulePicks) {
  const double width = 2350;
  // Written out rather than std::round: some C libraries round the double
  // just below a half up. The fraction v - trunc(v) is exact.
  auto halfAway = [](double v) {
    const double whole = std::trunc(v);
    return std::abs(v - whole) >= 0.5 ? whole + std::copysign(1.0, v) : whole;
  };
  auto plainPick = [&](const std::vector<Cuboid>& spaces) {
    auto rank = [&](const Cuboid& c) {
      std::array<double, 3> d{halfAway(c.x), halfAway(c.z),
                              halfAway(std::max(std::min(c.y, width - (c.y + c.dy)), 0.0))};
      std::sort(d.begin(), d.end());
      return std::make_tuple(d[0], d[1], d[2], -c.dx * c.dy * c.dz);
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < spaces.size(); ++i) {
      if (rank(spaces[i]) < rank(spaces[best])) best = i;
    }
    return best;
  };
  std::mt19937 random(41);
  // Fractions around the half that rounding turns on.
  const double fractions[] = {0, 0.25, 0.45, 0.49999999999999994, 0.5, 0.75};
  auto coordinate = [&](int wholes) {
    return static_cast<double>(random() % static_cast<unsigned>(wholes)) + fractions[random() % 6];
  };
  int picked = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<Cuboid> spaces;
    const int n = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < n; ++i) {
      // A few just behind the back wall: ranks below 0 are rounded alike.
      const double x = coordinate(20) - (round % 5 == 0 ? 2 : 0);
      const double y = coordinate(2340);
      const double z = coordinate(20);
      const double dy = std::min(width - y, 1.0 + coordinate(300));
      spaces.push_back(Cuboid{x, y, z, 100.0 + static_cast<double>(random() % 3) * 50, dy,
                              100.0 + static_cast<double>(random() % 2) * 50});
    }
    const std::size_t want = plainPick(spaces);
    ASSERT_EQ(nearestCornerSpace(spaces, width), want) << "round " << round;
    picked += want != 0 ? 1 : 0;
  }
  EXPECT_GT(picked, 100);
}

}  // namespace
}  // namespace boxvane::engine::deep
