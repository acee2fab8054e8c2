#include "runner/common/window_geometry.h"

#include <gtest/gtest.h>

namespace boxvane::runner {
namespace {

struct DpiCase {
  uint32_t dpi;
  Point origin;
  Size size;
};

TEST(WindowGeometry, ScalesOriginAndSizeByTheMonitorDpi) {
  const DpiCase cases[] = {
      {96, {10, 10}, {1280, 720}},
      {120, {12, 12}, {1600, 900}},
      {144, {15, 15}, {1920, 1080}},
      {192, {20, 20}, {2560, 1440}},
      // 175 %: 17.5 and 1260 truncate toward zero.
      {168, {17, 17}, {2240, 1260}},
      // 10.52, 1346.67 and 757.5 all truncate.
      {101, {10, 10}, {1346, 757}},
  };
  for (const DpiCase& c : cases) {
    const double scale = scaleForDpi(c.dpi);
    EXPECT_EQ(scaled(kWindowOrigin, scale), c.origin) << "DPI " << c.dpi;
    EXPECT_EQ(scaled(kWindowSize, scale), c.size) << "DPI " << c.dpi;
  }
}

TEST(WindowGeometry, TruncatesTowardZeroForNegativeCoordinates) {
  // A monitor left of the primary one has negative coordinates.
  EXPECT_EQ(scaled(Point{-15, -7}, 1.5), (Point{-22, -10}));
}

}  // namespace
}  // namespace boxvane::runner
