#pragma once
// One worksheet part read as a table, streamed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/source_table.h"

namespace boxvane::import {

class ZipPackage;

struct CellPosition {
  int row = 0;     // 1-based
  int column = 0;  // 0-based
};

// "B12" -> row 12, column 1; nothing for a reference beyond Excel's grid.
std::optional<CellPosition> parseCellReference(std::string_view reference);

SourceTable readSheetPart(const ZipPackage& package, const std::string& part,
                          const std::vector<std::string>& sharedStrings);

}  // namespace boxvane::import
