// The grid index against the plain scan, query by query, on seeded random
// boxes laid close enough to meet every tolerance, under grids of very
// different cell sizes, and with boxes beyond the grid's extent.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/geometry_kind.h"
#include "engine/grid_geometry.h"
#include "tests/engine/geometry_probe.h"

namespace boxvane::engine {
namespace {

using engine_test::expectSameAnswers;

class Shapes {
 public:
  explicit Shapes(unsigned seed) : engine_(seed) {}

  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

  // A multiple of 100 mm from -100 to 1400, often off by about a tolerance,
  // sometimes by a fraction that makes sums round differently by order.
  double coordinate() { return between(-1, 14) * 100.0 + offset(); }
  double extent() { return between(1, 4) * 100.0 + (between(0, 4) == 0 ? offset() + 1 : 0); }
  Cuboid cuboid() { return {coordinate(), coordinate(), coordinate(), extent(), extent(), extent()}; }

  // A probe against a face of b: behind, beside or on top of it, or inside it.
  Cuboid nextTo(const Cuboid& b) {
    Cuboid c = cuboid();
    switch (between(0, 3)) {
      case 0:
        c.x = b.x + b.dx + offset();
        c.y = b.y + between(-1, 1) * 50.0 + offset();
        c.z = b.z + offset();
        break;
      case 1:
        c.y = b.y + b.dy + offset();
        c.x = b.x + between(-1, 1) * 50.0 + offset();
        c.z = b.z + offset();
        break;
      case 2:
        c.z = b.z + b.dz + offset();
        c.x = b.x + between(-2, 2) * 50.0 + offset();
        c.y = b.y + between(-2, 2) * 50.0 + offset();
        break;
      default:
        c.x = b.x - c.dx + offset();
        c.y = b.y - c.dy + offset();
        c.z = b.z + offset();
        break;
    }
    return c;
  }

 private:
  double offset() {
    static constexpr double kOffsets[] = {0,    0,   0,   0,   -1.0, -0.6, -0.5, -0.4,
                                          0.4,  0.5, 0.6, 1.0, 0.1,  1.0 / 3, 0.7};
    return kOffsets[between(0, static_cast<int>(std::size(kOffsets)) - 1)];
  }

  std::mt19937 engine_;
};

struct GridCase {
  const char* name;
  GridExtent extent;
  double cellEdge;  // 0: the cells follow the boxes
};

const GridCase kGrids[] = {
    {"cells about a box", {1300, 1300, 1300}, 300},
    {"cells much smaller than a box", {1300, 1300, 1300}, 37},
    {"boxes far beyond the extent", {500, 400, 300}, 100},
    {"cells larger than the space", {1300, 1300, 1300}, 5000},
    {"no extent: one cell", {0, 0, 0}, 300},
    {"cells refitted to the boxes as they come", {1300, 1300, 1300}, 0},
};

TEST(GridGeometryTest, AnswersEveryQueryLikeTheScan) {
  for (const GridCase& grid : kGrids) {
    for (unsigned seed = 1; seed <= 15; ++seed) {
      SCOPED_TRACE(std::string(grid.name) + ", seed " + std::to_string(seed));
      Shapes r(seed);
      auto scan = makeScanGeometry();
      auto index = grid.cellEdge > 0 ? makeGridGeometry(grid.extent, grid.cellEdge)
                                     : makeGridGeometry(grid.extent);
      std::vector<Cuboid> added;
      for (int i = 0; i < 80; ++i) {
        // Half the boxes pressed against earlier ones, as a load grows.
        const Cuboid space = (i > 0 && r.between(0, 1) == 0)
                                 ? r.nextTo(added[r.between(0, i - 1)])
                                 : r.cuboid();
        const GeometryBox box{space, r.between(0, 5), r.between(0, 5), r.between(0, 5),
                              50 * r.between(0, 3)};
        scan->add(box);
        index->add(box);
        added.push_back(space);
        ASSERT_EQ(index->size(), scan->size());
        EXPECT_EQ(index->at(i).space, space);
        for (int q = 0; q < 8; ++q) {
          const Cuboid probe = q % 2 == 0 ? r.cuboid() : r.nextTo(added[r.between(0, i)]);
          expectSameAnswers(*scan, *index, probe);
        }
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

// Seen from the side, four carriers under a base at z = 999.8; the first two
// end 0.4 above it (top key 1000), the last two 0.4 below (key 999):
//
//   base  |=================================================|  z 999.8
//         [   b1 233.3   ][    b2 310.9    ]                   tops 1000.2
//                                           [b3 100.1][b4]    tops 999.4
// The support area is summed by top key first, so b3 and b4 come before b1
// and b2, and with these widths the order shows in the last bit.
TEST(GridGeometryTest, SumsTheSupportAreaByTopKeyThenArrival) {
  const double widths[] = {233.3, 310.9, 100.1, 47.7};
  const double tops[] = {1000.2, 1000.2, 999.4, 999.4};
  auto scan = makeScanGeometry();
  auto index = makeGridGeometry({1300, 1300, 1300});
  double x = 0;
  double areas[4];
  for (int i = 0; i < 4; ++i) {
    const GeometryBox box{{x, 0, 0, widths[i], 1000, tops[i]}, i, 0, 0, 100};
    areas[i] = (std::min(1000.0, x + widths[i]) - std::max(0.0, x)) * 1000.0;
    scan->add(box);
    index->add(box);
    x += widths[i];
  }
  const Cuboid base{0, 0, 999.8, 1000, 1000, 100};
  const double byKey = 0 + areas[2] + areas[3] + areas[0] + areas[1];
  const double byArrival = 0 + areas[0] + areas[1] + areas[2] + areas[3];
  ASSERT_NE(byKey, byArrival) << "the picture no longer tells the orders apart";
  engine_test::expectSameBits("scan", scan->support(base).area, byKey);
  engine_test::expectSameBits("index", index->support(base).area, byKey);
  EXPECT_EQ(index->support(base).count, 4);
}

TEST(GridGeometryTest, ACloneGrowsApartFromItsOriginal) {
  Shapes r(99);
  auto index = makeGridGeometry({1300, 1300, 1300});
  auto scan = makeScanGeometry();
  for (int i = 0; i < 30; ++i) {
    const GeometryBox box{r.cuboid(), 1, 2, 3, 100};
    index->add(box);
    scan->add(box);
  }
  auto indexCopy = index->clone();
  auto scanCopy = scan->clone();
  for (int i = 0; i < 30; ++i) {
    const GeometryBox box{r.cuboid(), 0, 0, 0, 50};
    indexCopy->add(box);
    scanCopy->add(box);
  }
  EXPECT_EQ(index->size(), 30u);
  EXPECT_EQ(indexCopy->size(), 60u);
  for (int q = 0; q < 200; ++q) {
    const Cuboid probe = r.cuboid();
    expectSameAnswers(*scan, *index, probe);
    expectSameAnswers(*scanCopy, *indexCopy, probe);
  }
}

TEST(GeometryKindTest, NamesReadBackAndUnknownNamesAreRefused) {
  const struct {
    const char* name;
    std::optional<GeometryKind> kind;
  } cases[] = {{"scan", GeometryKind::scan},
               {"index", GeometryKind::index},
               {"grid", std::nullopt},
               {"Index", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(geometryKindFromName(c.name), c.kind);
    if (c.kind) {
      EXPECT_EQ(geometryKindName(*c.kind), c.name);
    }
  }
}

}  // namespace
}  // namespace boxvane::engine
