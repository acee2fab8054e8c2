#pragma once
// Every data row of a table read as a cargo type, with its problems worded
// for the row ("第 12 行：高度不是数字"). A row with a problem is not
// imported; empty rows are passed over.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "import/column_mapping.h"
#include "import/source_table.h"
#include "model/units.h"

namespace boxvane::import {

// What a value without a unit is taken to be.
struct UnitDefaults {
  LengthUnit length = LengthUnit::cm;
  WeightUnit weight = WeightUnit::kg;
};

// A new type in the cargo editor starts at the same class.
inline constexpr int kImportedStackClass = 80;

struct CargoRow {
  int rowNumber = 0;
  std::string name;
  std::string description;
  double lengthMm = 0;
  double widthMm = 0;
  double heightMm = 0;
  double grossWeightKg = 0;
  LengthUnit lengthUnit = LengthUnit::cm;
  WeightUnit weightUnit = WeightUnit::kg;
  std::optional<int> quantity;
  int stackClass = kImportedStackClass;
  bool uprightOnly = false;
  std::optional<std::uint32_t> colour;
  std::vector<std::string> problems;  // each a whole sentence, row number first

  bool ok() const { return problems.empty(); }
};

struct CargoRows {
  std::vector<CargoRow> rows;
  // Why nothing can be imported (no name column, no data rows); else none.
  std::optional<std::string> blocker;
  int okCount = 0;
  int skippedCount = 0;
};

CargoRows readCargoRows(const SourceTable& table, const ColumnMapping& mapping,
                        const UnitDefaults& units);

// "导入 87 种货物，跳过 3 行" ("，跳过 …" left out when nothing is skipped).
std::string importSummary(int okCount, int skippedCount);

}  // namespace boxvane::import
