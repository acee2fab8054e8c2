#pragma once
// The cargo library's grid: columns and card size by the width available.

namespace boxvane::screens::cargo {

inline constexpr int kCargoGridSpacing = 10;

// 3 from 1100 px, 2 from 720 px, else 1.
int cargoGridColumns(int width);
// Width to height: 3.4 with one column, 2.1 with two or three.
double cargoCardAspect(int columns);

struct CardSize {
  int width = 0;
  int height = 0;
};
// The cards of a row of `columns` share `width` less the gaps between them.
CardSize cargoCardSize(int width, int columns);

}  // namespace boxvane::screens::cargo
