// Every geometry implementation against a reference written straight from the
// definitions, on seeded random boxes placed close enough to meet every
// tolerance. A spatial index joins the table of implementations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/geometry.h"

namespace boxvane::engine {
namespace {

// Each call of make gives a fresh geometry, so the boxes of one seed do not leak into the next.
// The name goes into the trace printed with a failure.
struct Implementation {
  const char* name;
  std::function<std::unique_ptr<PlacedGeometry>()> make;
};

const Implementation kImplementations[] = {{"scan", makeScanGeometry}};

bool over(double a, double ad, double b, double bd) { return a < b + bd - 0.5 && a + ad - 0.5 > b; }
// Inclusive, where over is strict: faces exactly 0.5 apart still touch.
bool near(double a, double b) { return std::fabs(a - b) <= 0.5; }

// The reference answers, scanning every box.
struct Reference {
  std::vector<GeometryBox> boxes;

  bool overlapsAny(const Cuboid& c) const {
    for (const auto& g : boxes) {
      const Cuboid& b = g.space;
      if (over(c.x, c.dx, b.x, b.dx) && over(c.y, c.dy, b.y, b.dy) && over(c.z, c.dz, b.z, b.dz))
        return true;
    }
    return false;
  }
  // Takes just the footprint of c, as dropHeight does: boxes above c.z count too, and 0 stands for
  // the floor when nothing overlaps.
  double drop(const Cuboid& c) const {
    double top = 0;
    for (const auto& g : boxes) {
      const Cuboid& b = g.space;
      if (over(c.x, c.dx, b.x, b.dx) && over(c.y, c.dy, b.y, b.dy)) top = std::max(top, b.z + b.dz);
    }
    return top;
  }
  SupportSummary support(const Cuboid& c) const {
    SupportSummary s;
    // Tops are visited by their rounded key, lowest first, then in order of arrival, because the
    // area is compared exactly and a floating-point sum depends on its order. Near tops can round
    // to a neighbouring key: c.z = 99.6 has key 100, a top at 99.4 has key 99, and they are 0.2
    // apart.
    const long long key = std::llround(c.z);
    for (long long k = key - 1; k <= key + 1; ++k) {
      for (const auto& g : boxes) {
        const Cuboid& b = g.space;
        if (std::llround(b.z + b.dz) != k || !near(b.z + b.dz, c.z)) continue;
        const double ox = std::min(c.x + c.dx, b.x + b.dx) - std::max(c.x, b.x);
        const double oy = std::min(c.y + c.dy, b.y + b.dy) - std::max(c.y, b.y);
        // A strip of 0.5 or less on either axis carries nothing, however long it is on the other.
        if (ox <= 0.5 || oy <= 0.5) continue;
        ++s.count;
        s.area += ox * oy;
        s.maxStackLevel = std::max(s.maxStackLevel, g.stackLevel);
        s.minSupportClass = std::min(s.minSupportClass, g.supportClass);
      }
    }
    return s;
  }
  bool contains(const Point3& p) const {
    // Half open, so of two boxes meeting at a face just one claims a point there: with 0..100 and
    // 100..200, the value 99.5 belongs to the second.
    const auto in = [](double v, double b, double bd) { return v >= b - 0.5 && v < b + bd - 0.5; };
    for (const auto& g : boxes) {
      const Cuboid& b = g.space;
      if (in(p.x, b.x, b.dx) && in(p.y, b.y, b.dy) && in(p.z, b.z, b.dz)) return true;
    }
    return false;
  }
  double slideY(const Cuboid& c) const {
    double stop = 0;
    for (const auto& g : boxes) {
      const Cuboid& b = g.space;
      // A box may reach up to 0.5 past c.y and still stop it, so the result can exceed c.y: a far
      // face at 100.5 stops a probe at y = 100.
      if (b.y + b.dy <= c.y + 0.5 && over(c.x, c.dx, b.x, b.dx) && over(c.z, c.dz, b.z, b.dz))
        stop = std::max(stop, b.y + b.dy);
    }
    return stop;
  }
  double slideX(const Cuboid& c) const {
    double stop = 0;
    for (const auto& g : boxes) {
      const Cuboid& b = g.space;
      if (b.x + b.dx <= c.x + 0.5 && over(c.y, c.dy, b.y, b.dy) && over(c.z, c.dz, b.z, b.dz))
        stop = std::max(stop, b.x + b.dx);
    }
    return stop;
  }
  // Adds to the area passed in, box by box in order of arrival, since the sum is compared exactly.
  double contacts(const Cuboid& c, double area) const {
    for (const auto& g : boxes) {
      const Cuboid& b = g.space;
      const bool ox = over(c.x, c.dx, b.x, b.dx);
      const bool oy = over(c.y, c.dy, b.y, b.dy);
      const bool oz = over(c.z, c.dz, b.z, b.dz);
      // A patch is the product of the smaller edges, not the true overlap: edges 200 and 100 count
      // as 100 even when the boxes are shifted. Touching on both x sides at once still adds one
      // patch.
      if (oy && oz && (near(b.x + b.dx, c.x) || near(c.x + c.dx, b.x)))
        area += std::min(c.dy, b.dy) * std::min(c.dz, b.dz);
      if (ox && oz && (near(b.y + b.dy, c.y) || near(c.y + c.dy, b.y)))
        area += std::min(c.dx, b.dx) * std::min(c.dz, b.dz);
      // Along z, just a box underneath counts; one resting on top of c adds nothing.
      if (ox && oy && near(b.z + b.dz, c.z)) area += std::min(c.dx, b.dx) * std::min(c.dy, b.dy);
    }
    return area;
  }
  int behind(const Cuboid& c) const {
    // Stays -1 when nothing touches, which keeps that case apart from a neighbour with index 0.
    int best = -1;
    for (const auto& g : boxes) {
      const Cuboid& b = g.space;
      if (near(b.x + b.dx, c.x) && over(c.y, c.dy, b.y, b.dy) && over(c.z, c.dz, b.z, b.dz))
        best = std::max(best, g.deepIndex);
    }
    return best;
  }
  int beside(const Cuboid& c) const {
    int best = -1;
    for (const auto& g : boxes) {
      const Cuboid& b = g.space;
      if (near(b.y + b.dy, c.y) && over(c.x, c.dx, b.x, b.dx) && over(c.z, c.dz, b.z, b.dz))
        best = std::max(best, g.horzIndex);
    }
    return best;
  }
};

class Coordinates {
 public:
  explicit Coordinates(unsigned seed) : engine_(seed) {}
  // A multiple of 100 mm, now and then off by a tolerance-sized amount.
  double next() {
    // Offsets fall just inside, on and just outside the 0.5 tolerance, and four zeros in ten keep
    // many faces exactly flush.
    static constexpr double kOffsets[] = {0, 0, 0, 0, -0.6, -0.5, -0.4, 0.4, 0.5, 0.6};
    const int grid = std::uniform_int_distribution<int>(0, 10)(engine_);
    const int off = std::uniform_int_distribution<int>(0, 9)(engine_);
    return grid * 100.0 + kOffsets[off];
  }
  double extent() { return std::uniform_int_distribution<int>(1, 4)(engine_) * 100.0; }
  // Braces evaluate their elements left to right, so a seed gives its draws to the same fields on
  // every run.
  Cuboid cuboid() { return {next(), next(), next(), extent(), extent(), extent()}; }
  int small() { return std::uniform_int_distribution<int>(0, 5)(engine_); }

 private:
  std::mt19937 engine_;
};

TEST(GeometryTest, EveryImplementationAnswersLikeTheReference) {
  for (const Implementation& impl : kImplementations) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(std::string(impl.name) + " seed " + std::to_string(seed));
      Coordinates r(seed);
      auto geometry = impl.make();
      Reference reference;
      // Queries follow every add, so loads of 1 to 40 boxes are all probed, ten times each.
      for (int i = 0; i < 40; ++i) {
        const GeometryBox box{r.cuboid(), r.small(), r.small(), r.small(), 50 * r.small()};
        geometry->add(box);
        reference.boxes.push_back(box);
        ASSERT_EQ(geometry->size(), reference.boxes.size());
        for (int q = 0; q < 10; ++q) {
          const Cuboid c = r.cuboid();
          EXPECT_EQ(geometry->overlapsAny(c), reference.overlapsAny(c));
          EXPECT_EQ(geometry->dropHeight(c.x, c.y, c.dx, c.dy), reference.drop(c));
          const SupportSummary got = geometry->support(c);
          const SupportSummary want = reference.support(c);
          EXPECT_EQ(got.count, want.count);
          EXPECT_EQ(got.area, want.area);
          EXPECT_EQ(got.maxStackLevel, want.maxStackLevel);
          EXPECT_EQ(got.minSupportClass, want.minSupportClass);
          EXPECT_EQ(geometry->maxDeepIndexBehind(c), reference.behind(c));
          EXPECT_EQ(geometry->maxHorzIndexBeside(c), reference.beside(c));
          EXPECT_EQ(geometry->slideStopX(c), reference.slideX(c));
          EXPECT_EQ(geometry->slideStopY(c), reference.slideY(c));
          // A non-zero start shows that the contacts are added to the given area and do not
          // replace it.
          EXPECT_EQ(geometry->addBoxContacts(c, 7), reference.contacts(c, 7));
          const Point3 p{c.x, c.y, c.z};
          EXPECT_EQ(geometry->containsPoint(p), reference.contains(p));
        }
      }
      auto copy = geometry->clone();
      EXPECT_EQ(copy->size(), geometry->size());
    }
  }
}

}  // namespace
}  // namespace boxvane::engine
