#pragma once
// The top-level window the runner opens: title, origin and size in logical
// units (96 DPI), and their conversion to physical pixels.

#include <cstdint>

namespace boxvane::runner {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

inline constexpr const char* kWindowTitle = "Tovrel";
inline constexpr Point kWindowOrigin{10, 10};
inline constexpr Size kWindowSize{1280, 720};
inline constexpr uint32_t kBaseDpi = 96;

// DPI / 96: 1.5 on a 150 % monitor.
double scaleForDpi(uint32_t dpi);
// Each coordinate times the scale, truncated toward zero.
Point scaled(Point logical, double scale);
Size scaled(Size logical, double scale);

}  // namespace boxvane::runner
