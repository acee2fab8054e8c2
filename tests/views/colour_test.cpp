#include <gtest/gtest.h>

#include <cmath>

#include "views/cargo_colours.h"
#include "views/hsl_colour.h"

namespace boxvane::views {
namespace {

TEST(Hsl, RoundTripsEveryPaletteColour) {
  for (Argb c : kCargoPalette) {
    EXPECT_EQ(fromHsl(toHsl(c)), c) << std::hex << c;
  }
  for (Argb c : {0xFF000000u, 0xFFFFFFFFu, 0x80808080u, 0x00FF0000u, 0xFF4A90D9u}) {
    EXPECT_EQ(fromHsl(toHsl(c)), c) << std::hex << c;
  }
}

TEST(Hsl, ConvertsKnownColours) {
  struct Case {
    Argb colour;
    double hue, saturation, lightness, alpha;
  } cases[] = {
      {0xFFFF0000, 0, 1, 0.5, 1},
      {0xFF00FF00, 120, 1, 0.5, 1},
      {0xFF0000FF, 240, 1, 0.5, 1},
      {0xFFFF00FF, 300, 1, 0.5, 1},
      {0x80FFFFFF, 0, 0, 1, 128 / 255.0},
      {0xFF808080, 0, 0, 128 / 255.0, 1},
  };
  for (const Case& c : cases) {
    const Hsl hsl = toHsl(c.colour);
    EXPECT_NEAR(hsl.hue, c.hue, 1e-9) << std::hex << c.colour;
    EXPECT_NEAR(hsl.saturation, c.saturation, 1e-9) << std::hex << c.colour;
    EXPECT_NEAR(hsl.lightness, c.lightness, 1e-9) << std::hex << c.colour;
    EXPECT_NEAR(hsl.alpha, c.alpha, 1e-9) << std::hex << c.colour;
  }
}

// Channels are rounded by the program's one rule, the same on Windows: a
// grey whose channel is k + 0.5 takes k + 1, a shade below it takes k.
TEST(Hsl, RoundsChannelsHalfAwayFromZero) {
  for (const int k : {0, 1, 127, 254}) {
    const double half = (k + 0.5) / 255.0;
    const auto grey = [](double lightness) {
      return fromHsl({.hue = 0, .saturation = 0, .lightness = lightness, .alpha = 1}) & 0xFF;
    };
    EXPECT_EQ(grey(half), static_cast<Argb>(k + 1)) << k;
    EXPECT_EQ(grey(std::nextafter(half, 0.0)), static_cast<Argb>(k)) << k;
  }
}

TEST(Shade, ScalesLightnessAndKeepsTheRest) {
  // Pure red at lightness 0.5: 1.12 -> 0.56, 0.76 -> 0.38, 0.56 -> 0.28.
  struct Case {
    Argb base;
    double factor;
    Argb expected;
  } cases[] = {
      {0xFFFF0000, kTopShade, 0xFFFF1F1F},    // 0.56: r = 1, g = b = 0.12 * 255
      {0xFFFF0000, kSideXShade, 0xFFC20000},  // 0.38: r = 0.76 * 255
      {0xFFFF0000, kSideYShade, 0xFF8F0000},  // 0.28: r = 0.56 * 255
      {0xFFFFFFFF, kTopShade, 0xFFFFFFFF},    // lightness clamped at 1
      {0x40FF0000, kSideYShade, 0x408F0000},  // alpha kept
      {0xFF000000, kTopShade, 0xFF000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shade(c.base, c.factor), c.expected) << std::hex << c.base << " x " << c.factor;
  }
}

TEST(PaletteVariant, TurnsHueAndSpreadsLightness) {
  const Hsl base = toHsl(kCargoPalette[0]);
  struct Case {
    int n;
    double lightness;
  } cases[] = {{1, 0.5708203932}, {2, 0.3416407865}};
  for (const Case& c : cases) {
    const Hsl v = toHsl(paletteVariant(kCargoPalette[0], c.n));
    // Channels are bytes, so the round trip is good to about 1/255.
    EXPECT_NEAR(v.lightness, c.lightness, 0.003) << c.n;
    EXPECT_NEAR(v.hue, std::fmod(base.hue + 23 * c.n, 360), 1.0) << c.n;
    EXPECT_NEAR(v.saturation, base.saturation, 0.02) << c.n;
    EXPECT_EQ(paletteVariant(kCargoPalette[0], c.n) >> 24, 0xFFu) << c.n;
  }
  // The hue wraps past 360 degrees.
  const Hsl wrapped = toHsl(paletteVariant(0xFFFF00FF, 4));  // 300 + 92
  EXPECT_NEAR(wrapped.hue, 32, 1.0);
  EXPECT_EQ(paletteVariant(0x00FF00FF, 1) >> 24, 0xFFu) << "variants are opaque";
}

TEST(BuildCargoColours, SharedColoursTakePaletteEntries) {
  const auto map = buildCargoColours(
      {{"a", 0xFF4A90D9}, {"b", 0xFF4A90D9}, {"c", 0xFFE53935}});
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.at("c"), 0xFFE53935u) << "a colour used once is kept";
  EXPECT_EQ(map.at("a"), kCargoPalette[1]) << "entry 0 is taken by c";
  EXPECT_EQ(map.at("b"), kCargoPalette[2]);
}

TEST(BuildCargoColours, FollowsTheCursorRule) {
  struct Case {
    const char* name;
    std::vector<Argb> own;
    std::vector<Argb> expected;
  } cases[] = {
      {"all distinct keep their colours", {0xFF111111, 0xFF222222}, {0xFF111111, 0xFF222222}},
      {"empty", {}, {}},
      // The unique palette colours are used, so the shared pair skips them.
      {"unique colours block palette entries",
       {kCargoPalette[0], kCargoPalette[1], 0xFF123456, 0xFF123456},
       {kCargoPalette[0], kCargoPalette[1], kCargoPalette[2], kCargoPalette[3]}},
      // A shared own colour that is a palette entry is marked used after the
      // first assignment, so the next shared type skips it.
      {"own colour marked used", {kCargoPalette[1], kCargoPalette[1], 0xFF0000AA, 0xFF0000AA},
       {kCargoPalette[0], kCargoPalette[2], kCargoPalette[3], kCargoPalette[4]}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(assignCargoColours(c.own), c.expected) << c.name;
  }
}

TEST(BuildCargoColours, RunsIntoVariantsPastThePalette) {
  // 26 types of one colour: the first 24 take the palette; after that every
  // base entry is used, the cursor runs to 48 and stops searching.
  const std::vector<Argb> own(26, 0xFF4A90D9);
  const std::vector<Argb> got = assignCargoColours(own);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(got[i], kCargoPalette[i]) << i;
  EXPECT_EQ(got[24], paletteVariant(kCargoPalette[0], 2));
  EXPECT_EQ(got[25], paletteVariant(kCargoPalette[1], 2));
}

}  // namespace
}  // namespace boxvane::views
