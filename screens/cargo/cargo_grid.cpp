/*
 * Derives the library grid's column count and card size from the width in pixels, without state.
 */
#include "screens/cargo/cargo_grid.h"

#include <algorithm>
#include <cmath>

namespace boxvane::screens::cargo {

int cargoGridColumns(int width) {
  if (width >= 1100) return 3;
  if (width >= 720) return 2;
  return 1;
}

double cargoCardAspect(int columns) { return columns == 1 ? 3.4 : 2.1; }

CardSize cargoCardSize(int width, int columns) {
  columns = std::max(columns, 1);
  // With 1100 px and 3 columns: (1100 - 20) / 3 = 360 wide, and 360 / 2.1 rounds to 171 high.
  const double cardWidth =
      std::max(0.0, static_cast<double>(width - kCargoGridSpacing * (columns - 1)) / columns);
  return {static_cast<int>(std::floor(cardWidth)),
          static_cast<int>(std::lround(cardWidth / cargoCardAspect(columns)))};
}

}  // namespace boxvane::screens::cargo
