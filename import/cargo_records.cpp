/*
 * Turns the rows without problems into box types for the library, keeping their order.
 */
#include "import/cargo_records.h"

#include "views/cargo_colours.h"

namespace boxvane::import {

std::vector<ImportedCargo> buildImportedCargo(const CargoRows& rows, int firstColourIndex) {
  std::vector<ImportedCargo> out;
  int index = firstColourIndex;
  for (const CargoRow& row : rows.rows) {
    if (!row.ok()) continue;
    BoxType::Fields fields;
    fields.name = row.name;
    fields.description = row.description;
    fields.realLengthMm = row.lengthMm;
    fields.realWidthMm = row.widthMm;
    fields.realHeightMm = row.heightMm;
    fields.grossWeightKg = row.grossWeightKg;
    fields.stackClass = row.stackClass;
    fields.colorValue = row.colour.value_or(views::paletteColour(index));
    if (row.uprightOnly) fields.rules = rulesForPreset(RulePreset::upright);
    fields.lengthUnit = row.lengthUnit;
    fields.weightUnit = row.weightUnit;
    out.push_back({BoxType(std::move(fields)), row.quantity, row.colour.has_value()});
    // Only imported rows advance the index, so a skipped row leaves no gap, while a row with its
    // own colour still uses up its place. Starting at 5, a good, a bad and a good row take 5, none
    // and 6.
    ++index;
  }
  return out;
}

}  // namespace boxvane::import
