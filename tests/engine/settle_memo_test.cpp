// The memo of settled positions must never answer differently from settling
// afresh: boxes are added anywhere (not only where packing would put them),
// and questions repeat from a small pool, so kept answers are read after
// boxes that reach them and after boxes that do not.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/grid_geometry.h"
#include "engine/nearest_whole.h"
#include "engine/settle.h"
#include "engine/settle_memo.h"
#include "tests/engine/geometry_probe.h"
#include "tests/engine/placement_fixtures.h"
#include "tests/engine/seeded_random.h"

namespace boxvane::engine {
namespace {

using engine_test::expectSameBits;
using engine_test::Random;

struct Question {
  Point3 from;
  OrientedSize size;
};

void expectSameFacts(const PlacedGeometry& geometry, SpaceFacts& kept, const Cuboid& c) {
  EXPECT_EQ(kept.overlaps(geometry, c), geometry.overlapsAny(c));
  const SupportSummary want = geometry.support(c);
  const SupportSummary& got = kept.support(geometry, c);
  EXPECT_EQ(got.count, want.count);
  expectSameBits("support area", got.area, want.area);
  EXPECT_EQ(got.maxStackLevel, want.maxStackLevel);
  EXPECT_EQ(got.minSupportClass, want.minSupportClass);
  EXPECT_EQ(kept.maxDeepIndexBehind(geometry, c), geometry.maxDeepIndexBehind(c));
  EXPECT_EQ(kept.maxHorzIndexBeside(geometry, c), geometry.maxHorzIndexBeside(c));
  expectSameBits("contacts", kept.contacts(geometry, c, 7.0), geometry.addBoxContacts(c, 7.0));
}

TEST(SettleMemoTest, KeptAnswersMatchSettlingAfresh) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random r(seed);
    const ContainerSpec container =
        engine_test::makeContainer({double(r.between(1500, 9000)), double(r.between(800, 2400)),
                                    double(r.between(800, 2600))});
    auto geometry = makeGridGeometry(
        {container.innerLengthMm(), container.innerWidthMm(), container.innerHeightMm()}, 400);
    const auto coordinate = [&r](double extent) {
      return r.between(0, int(extent)) + r.pick({0.0, 0.0, 0.5, 0.25, -0.4});
    };
    // A memo belongs to one point; each point is asked about several extents.
    std::vector<Point3> points;
    for (int i = 0; i < 8; ++i) {
      points.push_back({coordinate(container.innerLengthMm()), coordinate(container.innerWidthMm()),
                        coordinate(container.innerHeightMm() / 2)});
    }
    std::vector<OrientedSize> sizes;
    for (int i = 0; i < 4; ++i) {
      sizes.push_back({double(r.between(100, 900)), double(r.between(100, 900)),
                       double(r.between(100, 900)) + r.pick({0.0, 0.5})});
    }
    std::vector<SettleMemo> memos(points.size());
    struct Settled {
      Cuboid box;
      Point3 from;
    };
    std::vector<Settled> answers;  // to put new boxes in the way of

    for (int step = 0; step < 300; ++step) {
      if (r.chance(30)) {
        // Anywhere, overlapping or not; often in the way an earlier answer
        // slid or dropped, or just behind, beside or under where it ended.
        Cuboid b{coordinate(container.innerLengthMm()), coordinate(container.innerWidthMm()),
                 coordinate(container.innerHeightMm()), double(r.between(50, 700)),
                 double(r.between(50, 700)), double(r.between(50, 700))};
        if (!answers.empty() && r.chance(70)) {
          const Settled& s = answers[static_cast<std::size_t>(r.between(0, int(answers.size()) - 1))];
          const Cuboid& a = s.box;
          b.x = a.x + r.between(-200, int(a.dx));
          b.y = a.y + r.between(-200, int(a.dy));
          b.z = a.z + r.between(-200, int(a.dz));
          const auto between = [&r](double lo, double hi) {
            return lo + (hi - lo) * r.between(0, 100) / 100.0;
          };
          switch (r.between(0, 9)) {
            case 7:  // far face just past where a slide along x stopped
              b.x = a.x + r.pick({0.4, 0.6, 5.0, 50.0}) - b.dx;
              break;
            case 8:  // far face just past where a slide along y stopped
              b.y = a.y + r.pick({0.4, 0.6, 5.0, 50.0}) - b.dy;
              break;
            case 9:  // overlapping the footprint by about the tolerance, topping out above
              b.x = a.x + a.dx - r.pick({0.4, 0.6, 0.7});
              b.z = a.z - b.dz + r.pick({0.4, 0.6, 10.0});
              break;
            case 5:  // under where it started
              b.x = s.from.x + r.between(-300, 300);
              b.y = s.from.y + r.between(-300, 300);
              b.z = a.z - b.dz + r.between(-100, 200);
              break;
            case 6:  // over where it ended, from just below its base
              b.z = a.z - r.pick({0.4, 0.6, 20.0});
              break;
            case 0: b.x = a.x - b.dx + r.pick({0.0, 0.4, -0.4, -150.0}); break;
            case 1: b.y = a.y - b.dy + r.pick({0.0, 0.4, -0.4, -150.0}); break;
            case 2: b.z = a.z - b.dz + r.pick({0.0, 0.4, -0.4, 150.0}); break;
            case 3: b.x = between(a.x, std::max(a.x, s.from.x)) - b.dx; break;
            default: b.y = between(a.y, std::max(a.y, s.from.y)) - b.dy; break;
          }
        }
        geometry->add(GeometryBox{b, r.between(0, 3), r.between(0, 5), r.between(0, 5),
                                  r.pick({0, 50, 100})});
        continue;
      }
      const auto point = static_cast<std::size_t>(r.between(0, int(points.size()) - 1));
      const Question q{points[point], sizes[static_cast<std::size_t>(r.between(0, 3))]};
      SettleMemo::Answer& got = memos[point].settled(*geometry, container, q.from, q.size);
      const auto want = settle(*geometry, container, q.from, q.size);
      ASSERT_EQ(got.at.has_value(), want.has_value()) << "step " << step;
      if (!want) continue;
      answers.push_back({Cuboid{want->x, want->y, want->z, q.size.dx, q.size.dy, q.size.dz}, q.from});
      expectSameBits("x", got.at->x, want->x);
      expectSameBits("y", got.at->y, want->y);
      expectSameBits("z", got.at->z, want->z);
      expectSameFacts(*geometry, got.facts,
                      Cuboid{want->x, want->y, want->z, q.size.dx, q.size.dy, q.size.dz});
    }
  }
}

TEST(SettleMemoTest, BoxesInTheWayChangeAKeptAnswer) {
  const ContainerSpec container = engine_test::makeContainer({3000, 2000, 2000});
  auto geometry = makeGridGeometry({3000, 2000, 2000});
  SettleMemo memo;
  const Point3 from{1000, 500, 0};
  const OrientedSize size{400, 400, 400};
  ASSERT_EQ(memo.settled(*geometry, container, from, size).at, (Point3{0, 0, 0}));
  // Far away along x and not in the way of the slide: the kept answer holds.
  geometry->add(GeometryBox{Cuboid{2500, 1500, 0, 300, 300, 300}});
  ASSERT_EQ(memo.settled(*geometry, container, from, size).at, (Point3{0, 0, 0}));
  // Behind the start along x at the height of the box: the slide now stops on it.
  geometry->add(GeometryBox{Cuboid{0, 0, 0, 600, 2000, 250}});
  EXPECT_EQ(memo.settled(*geometry, container, from, size).at, (Point3{600, 0, 0}));
  // Under the footprint: the drop now lands on it.
  geometry->add(GeometryBox{Cuboid{0, 0, 0, 2000, 2000, 300}});
  EXPECT_EQ(memo.settled(*geometry, container, from, size).at, (Point3{0, 0, 300}));
}

// Counts the drop and slide questions, answering them with the scan.
class CountingGeometry final : public PlacedGeometry {
 public:
  std::unique_ptr<PlacedGeometry> clone() const override {
    auto copy = std::make_unique<CountingGeometry>();
    for (const GeometryBox& box : boxes_) copy->add(box);
    return copy;
  }
  void add(const GeometryBox& box) override {
    boxes_.push_back(box);
    scan_->add(box);
  }
  std::size_t size() const override { return boxes_.size(); }
  const GeometryBox& at(std::size_t index) const override { return boxes_.at(index); }
  std::span<const GeometryBox> boxes() const override { return boxes_; }
  void setCounters(std::size_t index, int stackLevel, int deepIndex, int horzIndex) override {
    GeometryBox& g = boxes_.at(index);
    g.stackLevel = stackLevel;
    g.deepIndex = deepIndex;
    g.horzIndex = horzIndex;
    scan_->setCounters(index, stackLevel, deepIndex, horzIndex);
  }
  bool overlapsAny(const Cuboid& c) const override { return scan_->overlapsAny(c); }
  bool containsPoint(const Point3& p) const override { return scan_->containsPoint(p); }
  double dropHeight(double x, double y, double dx, double dy) const override {
    ++asked;
    return scan_->dropHeight(x, y, dx, dy);
  }
  double slideStopY(const Cuboid& c) const override {
    ++asked;
    return scan_->slideStopY(c);
  }
  double slideStopX(const Cuboid& c) const override {
    ++asked;
    return scan_->slideStopX(c);
  }
  SupportSummary support(const Cuboid& c) const override { return scan_->support(c); }
  int maxDeepIndexBehind(const Cuboid& c) const override { return scan_->maxDeepIndexBehind(c); }
  int maxHorzIndexBeside(const Cuboid& c) const override { return scan_->maxHorzIndexBeside(c); }
  double addBoxContacts(const Cuboid& c, double area) const override {
    return scan_->addBoxContacts(c, area);
  }

  mutable int asked = 0;

 private:
  std::vector<GeometryBox> boxes_;
  std::unique_ptr<PlacedGeometry> scan_ = makeScanGeometry();
};

TEST(SettleRecordTest, ReplaysWhatStillHoldsAndAsksFromTheFirstChange) {
  const ContainerSpec container = engine_test::makeContainer({3000, 2000, 2000});
  CountingGeometry geometry;
  // A floor slab the box lands on, and a wall at the back it slides up to.
  geometry.add(GeometryBox{Cuboid{0, 0, 0, 3000, 2000, 100}});
  geometry.add(GeometryBox{Cuboid{0, 0, 100, 300, 2000, 500}});
  const Point3 from{1500, 800, 900};
  const OrientedSize size{400, 400, 400};
  SettleRecord record;
  record.reset();
  const auto first = settle(geometry, container, from, size, &record);
  ASSERT_EQ(first, (Point3{300, 0, 100}));
  const int questions = geometry.asked;
  ASSERT_GT(questions, 3);

  // Nothing new: the whole settle comes from the record.
  geometry.asked = 0;
  EXPECT_EQ(settle(geometry, container, from, size, &record), first);
  EXPECT_EQ(geometry.asked, 0);

  // In the slab of the slides along x but with a far face short of the
  // wall's, and over none of the footprints: no answer changes.
  const Cuboid hidden{0, 0, 100, 200, 400, 300};
  geometry.add(GeometryBox{hidden});
  EXPECT_FALSE(record.takeIn(hidden, spansOf(hidden)));

  // In the slide's way: its answer is brought up to date, the questions
  // before it are not asked again and the result is that of a fresh settle.
  const Cuboid inTheWay{300, 0, 100, 500, 2000, 300};
  geometry.add(GeometryBox{inTheWay});
  EXPECT_TRUE(record.takeIn(inTheWay, spansOf(inTheWay)));
  geometry.asked = 0;
  const auto replayed = settle(geometry, container, from, size, &record);
  const int replayAsked = geometry.asked;
  geometry.asked = 0;
  EXPECT_EQ(replayed, settle(geometry, container, from, size));
  EXPECT_EQ(replayed, (Point3{800, 0, 100}));
  EXPECT_LT(replayAsked, geometry.asked);
}

TEST(NearestWholeTest, IsTheLibraryRounding) {
  // The corners carry std::llround's answers written out: the C runtime of
  // mingw-w64 rounds the double just below one half away (it adds 0.5 and
  // floors).
  const struct {
    double v;
    long long rounded;
  } cases[] = {{0.0, 0},
               {-0.0, 0},
               {0.5, 1},
               {-0.5, -1},
               {1.5, 2},
               {2.5, 3},
               {-2.5, -3},
               {0.49999999999999994, 0},
               {-0.49999999999999994, 0},
               {4503599627370495.5, 4503599627370496},
               {4503599627370497.0, 4503599627370497},
               {9007199254740993.0, 9007199254740992},
               {3.9e18, 3900000000000000000},
               {-3.9e18, -3900000000000000000},
               {std::numeric_limits<double>::denorm_min(), 0}};
  for (const auto& c : cases) EXPECT_EQ(nearestWhole(c.v), c.rounded) << c.v;
  // Beyond 4e18 nearestWhole is the library call itself.
  for (const double v : {4.0e18, 1e300, std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(nearestWhole(v), std::llround(v)) << v;
  }
  Random r(7);
  for (int i = 0; i < 20000; ++i) {
    const double v = r.between(-3000000, 3000000) / 1000.0 + r.pick({0.0, 0.0005, -0.0005});
    ASSERT_EQ(nearestWhole(v), std::llround(v)) << v;
  }
}

}  // namespace
}  // namespace boxvane::engine
