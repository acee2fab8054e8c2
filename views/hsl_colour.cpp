/*
 * Converts packed colours to hue, saturation and lightness and back. shade and paletteVariant both
 * unpack with toHsl, change the fields they need and repack with fromHsl, where toByte clamps and
 * rounds each channel. No state is kept between calls.
 */
#include "views/hsl_colour.h"

#include <algorithm>
#include <cmath>

#include "model/rounding.h"

namespace boxvane::views {
namespace {

constexpr double kGoldenFraction = 0.6180339887498949;

double channel(Argb colour, int shift) { return ((colour >> shift) & 0xFF) / 255.0; }

std::uint32_t toByte(double unit) {
  return static_cast<std::uint32_t>(nearestWhole(std::clamp(unit, 0.0, 1.0) * 255.0));
}

}  // namespace

Hsl toHsl(Argb colour) {
  const double a = channel(colour, 24);
  const double r = channel(colour, 16);
  const double g = channel(colour, 8);
  const double b = channel(colour, 0);
  const double maxC = std::max({r, g, b});
  const double minC = std::min({r, g, b});
  const double delta = maxC - minC;

  double hue = 0;
  if (delta > 0) {
    if (maxC == r) {
      hue = 60 * std::fmod((g - b) / delta, 6.0);
    } else if (maxC == g) {
      hue = 60 * ((b - r) / delta + 2);
    } else {
      hue = 60 * ((r - g) / delta + 4);
    }
    // fmod keeps the sign, so a red with more blue than green comes out negative: 0xFFFF0080 gives
    // about -30, which becomes 330.
    if (hue < 0) hue += 360;
  }
  const double lightness = (maxC + minC) / 2;
  // For black and white the divisor is 0, so they must be caught before the division.
  const double saturation =
      lightness == 1.0 || delta == 0 ? 0.0 : delta / (1 - std::fabs(2 * lightness - 1));
  return {hue, std::clamp(saturation, 0.0, 1.0), lightness, a};
}

Argb fromHsl(const Hsl& hsl) {
  const double chroma = (1 - std::fabs(2 * hsl.lightness - 1)) * hsl.saturation;
  const double h = std::fmod(hsl.hue, 360.0) / 60;
  const double second = chroma * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  // m lifts all three channels to the wanted lightness. Hue 120, saturation 1 and lightness 0.25
  // give chroma 0.5 and m 0, so green is 0.5, byte 128.
  const double m = hsl.lightness - chroma / 2;
  double r = 0, g = 0, b = 0;
  if (h < 1) {
    r = chroma, g = second;
  } else if (h < 2) {
    r = second, g = chroma;
  } else if (h < 3) {
    g = chroma, b = second;
  } else if (h < 4) {
    g = second, b = chroma;
  } else if (h < 5) {
    r = second, b = chroma;
  } else {
    r = chroma, b = second;
  }
  return toByte(hsl.alpha) << 24 | toByte(r + m) << 16 | toByte(g + m) << 8 | toByte(b + m);
}

Argb shade(Argb colour, double factor) {
  Hsl hsl = toHsl(colour);
  hsl.lightness = std::clamp(hsl.lightness * factor, 0.0, 1.0);
  return fromHsl(hsl);
}

Argb paletteVariant(Argb colour, int n) {
  Hsl hsl = toHsl(colour);
  hsl.hue = std::fmod(hsl.hue + 23.0 * n, 360.0);
  const double spread = n * kGoldenFraction;
  // Only the fraction of spread counts, so lightness runs from 0.2 to below 0.8 whatever the base
  // had: about 0.57 for n = 1, 0.34 for n = 2.
  hsl.lightness = 0.2 + 0.6 * (spread - std::floor(spread));
  hsl.alpha = 1;
  return fromHsl(hsl);
}

}  // namespace boxvane::views
