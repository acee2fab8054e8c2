#pragma once
// Display colours of cargo types. A type keeps its own colour unless another
// drawn type has the same one; types that share a colour take distinct
// palette colours instead, so they can be told apart.

#include <array>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "views/hsl_colour.h"

namespace boxvane::views {

inline constexpr std::array<Argb, 24> kCargoPalette{
    0xFFE53935, 0xFFFB8C00, 0xFFFDD835, 0xFF43A047, 0xFF00ACC1, 0xFF1E88E5,
    0xFF8E24AA, 0xFFD81B60, 0xFF6D4C41, 0xFF00897B, 0xFF7CB342, 0xFF3949AB,
    0xFFF4511E, 0xFFFFB300, 0xFF9E9D24, 0xFF00BCD4, 0xFF039BE5, 0xFF5E35B1,
    0xFFC2185B, 0xFFAF4446, 0xFF558B2F, 0xFF00838F, 0xFF7B1FA2, 0xFF546E7A,
};

// The automatic colour of the type at list index i: palette entry i mod 24,
// and from the second round on that entry's variant i div 24.
Argb paletteColour(int index);

// colours[i]: the own colour of the i-th type, in order of first appearance.
// Returns the display colour of each, by position.
std::vector<Argb> assignCargoColours(const std::vector<Argb>& colours);

// pairs: (boxId, colorValue) with distinct boxIds, in order of first appearance.
std::unordered_map<std::string, Argb> buildCargoColours(
    const std::vector<std::pair<std::string, Argb>>& pairs);

}  // namespace boxvane::views
