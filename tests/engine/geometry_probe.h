#pragma once
// Asks two geometries the same questions and requires the same answers to the
// last bit, so an index cannot drift from the scan even in the rounding of a sum.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>

#include "engine/geometry.h"

namespace boxvane::engine_test {

inline std::uint64_t bitsOf(double v) { return std::bit_cast<std::uint64_t>(v); }

inline void expectSameBits(const char* what, double got, double want) {
  EXPECT_EQ(bitsOf(got), bitsOf(want)) << what << ": " << got << " instead of " << want;
}

// Every answer of a geometry at one probe; reals compared by their bits.
struct Answers {
  bool overlaps = false;
  bool contains = false;
  std::uint64_t drop = 0;
  std::uint64_t slideX = 0;
  std::uint64_t slideY = 0;
  int supporters = 0;
  std::uint64_t supportArea = 0;
  int maxStackLevel = 0;
  int minSupportClass = 0;
  int behind = 0;
  int beside = 0;
  std::uint64_t contacts = 0;
  bool operator==(const Answers&) const = default;
};

inline Answers answersOf(const engine::PlacedGeometry& g, const engine::Cuboid& c) {
  const engine::SupportSummary s = g.support(c);
  return Answers{g.overlapsAny(c),
                 g.containsPoint({c.x, c.y, c.z}),
                 bitsOf(g.dropHeight(c.x, c.y, c.dx, c.dy)),
                 bitsOf(g.slideStopX(c)),
                 bitsOf(g.slideStopY(c)),
                 s.count,
                 bitsOf(s.area),
                 s.maxStackLevel,
                 s.minSupportClass,
                 g.maxDeepIndexBehind(c),
                 g.maxHorzIndexBeside(c),
                 bitsOf(g.addBoxContacts(c, 0.1))};
}

inline std::ostream& operator<<(std::ostream& out, const Answers& a) {
  const auto real = [](std::uint64_t bits) { return std::bit_cast<double>(bits); };
  return out << "overlaps " << a.overlaps << ", contains " << a.contains << ", drop "
             << real(a.drop) << ", slide x " << real(a.slideX) << ", slide y "
             << real(a.slideY) << ", supporters " << a.supporters << " area "
             << real(a.supportArea) << " level " << a.maxStackLevel << " class "
             << a.minSupportClass << ", behind " << a.behind << ", beside " << a.beside
             << ", contacts " << real(a.contacts);
}

// Every query of `got` at the probe c equals that of `want`.
inline void expectSameAnswers(const engine::PlacedGeometry& want,
                              const engine::PlacedGeometry& got, const engine::Cuboid& c) {
  const Answers expected = answersOf(want, c);
  const Answers actual = answersOf(got, c);
  if (actual == expected) return;
  ADD_FAILURE() << "probe at " << c.x << ", " << c.y << ", " << c.z << " size " << c.dx << " x "
                << c.dy << " x " << c.dz << "\n  got  " << actual << "\n  want " << expected;
}

}  // namespace boxvane::engine_test
