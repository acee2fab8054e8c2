/*
 * Chooses the colours cargo types are drawn in. buildCargoColours strips the ids, lets
 * assignCargoColours settle the colours by position, and joins them to the ids again by index.
 * paletteColour stands apart and depends on its index alone.
 */
#include "views/cargo_colours.h"

#include <algorithm>
#include <unordered_set>

namespace boxvane::views {
namespace {

constexpr int kPaletteSize = static_cast<int>(kCargoPalette.size());
// Past two rounds of the palette the cursor stops skipping used entries:
// there are no unused ones left to find.
constexpr int kCursorSearchLimit = 2 * kPaletteSize;

}  // namespace

Argb paletteColour(int index) {
  const int k = std::max(index, 0);
  const Argb base = kCargoPalette[k % kPaletteSize];
  const int variant = k / kPaletteSize;
  return variant >= 1 ? paletteVariant(base, variant) : base;
}

std::vector<Argb> assignCargoColours(const std::vector<Argb>& colours) {
  std::unordered_map<Argb, int> carriers;
  for (Argb c : colours) ++carriers[c];

  std::vector<Argb> result(colours.size());
  std::vector<bool> mapped(colours.size(), false);
  std::unordered_set<Argb> used;
  // Colours with a single carrier are reserved before any palette entry is handed out, so the
  // search below skips them wherever they stand in the list.
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (carriers[colours[i]] == 1) {
      result[i] = colours[i];
      mapped[i] = true;
      used.insert(colours[i]);
    }
  }

  int k = 0;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (mapped[i]) continue;
    while (k < kCursorSearchLimit && used.count(kCargoPalette[k % kPaletteSize]) > 0) ++k;
    const Argb base = kCargoPalette[k % kPaletteSize];
    // Once all 24 entries are used the cursor runs straight on to 48, so the first variant handed
    // out is 2.
    const int variant = k / kPaletteSize;
    result[i] = variant >= 1 ? paletteVariant(base, variant) : base;
    used.insert(result[i]);
    // The shared colour is reserved too: if two types share entry 1, the first gets entry 0 and
    // the second skips to entry 2.
    used.insert(colours[i]);
    ++k;
  }
  return result;
}

std::unordered_map<std::string, Argb> buildCargoColours(
    const std::vector<std::pair<std::string, Argb>>& pairs) {
  std::vector<Argb> colours;
  colours.reserve(pairs.size());
  for (const auto& pair : pairs) colours.push_back(pair.second);
  const std::vector<Argb> assigned = assignCargoColours(colours);

  std::unordered_map<std::string, Argb> map;
  // If an id repeats, emplace keeps its first colour.
  for (std::size_t i = 0; i < pairs.size(); ++i) map.emplace(pairs[i].first, assigned[i]);
  return map;
}

}  // namespace boxvane::views
