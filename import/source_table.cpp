/*
 * Finds one cell of a row by binary search, which works only while the cells stay sorted by
 * column; a missing column gives null or empty text.
 */
#include "import/source_table.h"

#include <algorithm>

namespace boxvane::import {

const SourceCell* SourceRow::at(int column) const {
  const auto it = std::lower_bound(cells.begin(), cells.end(), column,
                                   [](const auto& cell, int c) { return cell.first < c; });
  if (it == cells.end() || it->first != column) return nullptr;
  return &it->second;
}

std::string SourceRow::textAt(int column) const {
  const SourceCell* cell = at(column);
  return cell != nullptr ? cell->text : std::string();
}

}  // namespace boxvane::import
