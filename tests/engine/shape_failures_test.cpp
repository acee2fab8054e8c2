// A failure is shared only by boxes that every placement check sees alike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shape_failures.h"
#include "tests/engine/fill_test_support.h"

namespace boxvane::engine {
namespace {

using engine_test::makeBox;

// Each case asks about one box at one placed count, after a single failure was noted for the 600 x
// 400 x 400 box at count 7. The first row differs from that box only in its id and still shares
// the failure. Apart from the id, the other rows change one thing each, be it 1 mm of length or
// half a unit of weight, and must not share it.
TEST(ShapeFailures, SharedOnlyBySameShapeAtTheSameCount) {
  const BoxType failed = makeBox("a", {600, 400, 400}, 12);
  OrientationRule floorOnly;
  floorOnly.maxPlaceVert = 1;
  struct Case {
    const char* what;
    BoxType other;
    std::size_t placed;
    bool shares;
  };
  const std::vector<Case> cases = {
      {"another line, same carton", makeBox("b", {600, 400, 400}, 12), 7, true},
      {"the same box after a placement", failed, 8, false},
      {"longer", makeBox("b", {601, 400, 400}, 12), 7, false},
      {"turned", makeBox("b", {400, 600, 400}, 12), 7, false},
      {"heavier", makeBox("b", {600, 400, 400}, 12.5), 7, false},
      {"another stack class", makeBox("b", {600, 400, 400}, 12, 90), 7, false},
      {"other rules",
       makeBox("b", {600, 400, 400}, 12, kDefaultStackClass,
               engine_test::everyOrientation(floorOnly)),
       7, false},
  };
  for (const auto& c : cases) {
    // A fresh record for each case, so that no earlier note can answer for it.
    ShapeFailures failures;
    failures.note(failed, 7);
    EXPECT_EQ(failures.failedNow(c.other, c.placed), c.shares) << c.what;
  }
}

// Minus zero compares equal to zero but has other bits, so a shape matched by its bits alone would
// miss this failure.
TEST(ShapeFailures, ZeroWeightsOfEitherSignAreOneShape) {
  // The failures refer to the noted box, so it must outlive them.
  const BoxType noted = makeBox("a", {10, 10, 10}, 0.0);
  ShapeFailures failures;
  failures.note(noted, 3);
  EXPECT_TRUE(failures.failedNow(makeBox("b", {10, 10, 10}, -0.0), 3));
}

}  // namespace
}  // namespace boxvane::engine
