#pragma once
// The cells of one sheet or CSV file as text, before any meaning is given to
// them. Rows keep the number they have in the file ("第 12 行" is the
// twelfth row the user sees in Excel), and a row holds only its non-empty
// cells, so a stray cell far to the right costs nothing.

#include <string>
#include <utility>
#include <vector>

namespace boxvane::import {

struct SourceCell {
  std::string text;
  // A formula the file kept no computed value for (a file written by a
  // program that does not calculate).
  bool formulaWithoutValue = false;
};

struct SourceRow {
  int number = 0;  // 1-based, as in the file
  // Sorted by column (0-based), non-empty cells only.
  std::vector<std::pair<int, SourceCell>> cells;

  // Nothing when the cell is empty.
  const SourceCell* at(int column) const;
  std::string textAt(int column) const;
};

struct SourceTable {
  std::vector<SourceRow> rows;  // in file order, empty rows left out
  int columnCount = 0;          // one past the rightmost column with a cell
};

}  // namespace boxvane::import
