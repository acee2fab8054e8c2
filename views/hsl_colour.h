#pragma once
// ARGB colours in hue, saturation, lightness: the shades of a box's faces and
// the lighter or darker variants of palette colours.

#include <cstdint>

namespace boxvane::views {

using Argb = std::uint32_t;

struct Hsl {
  double hue = 0;         // degrees, 0 <= hue < 360
  double saturation = 0;  // 0..1
  double lightness = 0;   // 0..1
  double alpha = 1;       // 0..1
};

Hsl toHsl(Argb colour);
// Channels rounded half away from zero.
Argb fromHsl(const Hsl& hsl);

// Lightness multipliers of the three face shades.
inline constexpr double kTopShade = 1.12;
inline constexpr double kSideXShade = 0.76;
inline constexpr double kSideYShade = 0.56;

// The colour with its lightness multiplied by factor (clamped to 0..1); hue,
// saturation and alpha kept.
Argb shade(Argb colour, double factor);

// Variant n >= 1 of a palette colour: hue turned by 23 n degrees, lightness
// spread by the golden ratio so that successive variants differ; opaque.
Argb paletteVariant(Argb colour, int n);

}  // namespace boxvane::views
