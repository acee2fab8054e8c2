#pragma once
// The box types the rows without problems become: the records the cargo
// library file holds, with the quantity the sheet gave each.

#include <optional>
#include <vector>

#include "import/cargo_rows.h"
#include "model/box_type.h"

namespace boxvane::import {

struct ImportedCargo {
  BoxType box;
  std::optional<int> quantity;
  bool colourGiven = false;  // the sheet named the colour
};

// Rows with problems are left out. A row without a colour takes the
// automatic colour of its place in the library: `firstColourIndex` is the
// number of box types the library holds before the import.
std::vector<ImportedCargo> buildImportedCargo(const CargoRows& rows, int firstColourIndex);

}  // namespace boxvane::import
