/*
 * Finds the header of a table by matching its cell texts against known field names, gives each
 * field a column and reads the units the headers name. detectMapping builds a mapping and ends
 * with refreshHeaderUnits, which can be run again when a column changes. findColumn and
 * columnLetters translate between what a user types or sees and zero-based column indexes. Header
 * rows are positions in table.rows, not row numbers of the source.
 */
#include "import/column_mapping.h"

#include <algorithm>
#include <set>

#include "import/header_match.h"
#include "import/unit_text.h"
#include "model/number_text.h"

namespace boxvane::import {
namespace {

constexpr int kHeaderSearchRows = 10;

// Distinct fields are counted, so a row holding only "名称" and "品名" counts as one and is no header.
int fieldsNamed(const SourceRow& row) {
  std::set<ImportField> fields;
  for (const auto& [column, cell] : row.cells) {
    if (auto match = matchHeader(cell.text)) fields.insert(match->field);
  }
  return static_cast<int>(fields.size());
}

}  // namespace

ColumnMapping detectMapping(const SourceTable& table) {
  ColumnMapping mapping;
  const int rows = std::min(static_cast<int>(table.rows.size()), kHeaderSearchRows);
  for (int r = 0; r < rows; ++r) {
    if (fieldsNamed(table.rows[static_cast<std::size_t>(r)]) >= 2) {
      mapping.headerTop = r;
      mapping.headerRow = r;
      break;
    }
  }
  if (mapping.headerRow < 0) return mapping;
  const int below = mapping.headerRow + 1;
  // The source row numbers must follow each other: rows numbered 1 and 3 may be neighbours in
  // table.rows, yet the second stays data.
  if (below < static_cast<int>(table.rows.size()) &&
      table.rows[static_cast<std::size_t>(below)].number ==
          table.rows[static_cast<std::size_t>(mapping.headerRow)].number + 1 &&
      fieldsNamed(table.rows[static_cast<std::size_t>(below)]) >= 2) {
    mapping.headerRow = below;
  }
  // The lower row goes first and a filled slot is kept, so "长" below wins over a length header
  // above it.
  for (int r = mapping.headerRow; r >= mapping.headerTop; --r) {
    for (const auto& [column, cell] : table.rows[static_cast<std::size_t>(r)].cells) {
      const auto match = matchHeader(cell.text);
      if (!match) continue;
      int& slot = mapping.columns[indexOf(match->field)];
      if (slot == kNoColumn) slot = column;
    }
  }
  // "尺寸(cm)" merged over "长 宽 高" names the sizes' unit, not a column of its own.
  const int size = mapping.column(ImportField::size);
  // Under such a merged cell, size and length land on the same column. Clearing size costs no
  // unit, since headerUnit climbs from the length column to the upper row.
  for (ImportField f : {ImportField::length, ImportField::width, ImportField::height}) {
    if (size != kNoColumn && mapping.column(f) == size) {
      mapping.columns[indexOf(ImportField::size)] = kNoColumn;
    }
  }
  refreshHeaderUnits(mapping, table);
  return mapping;
}

namespace {

// The unit of a header cell, or of the cell above it in a two-row header
// ("尺寸(cm)" over "长").
template <typename Unit>
std::optional<Unit> headerUnit(const SourceTable& table, const ColumnMapping& mapping, int column,
                               std::optional<Unit> (*fromText)(std::string_view),
                               std::optional<Unit> HeaderMatch::*unitOf) {
  // matchHeader handles texts such as "长(cm)"; the bracket search picks up a unit whose name part
  // is no known field. For "(cm)", at is 0 and substr(1, 2) leaves "cm".
  for (int r = mapping.headerRow; r >= mapping.headerTop && r >= 0; --r) {
    const std::string text = table.rows[static_cast<std::size_t>(r)].textAt(column);
    if (auto match = matchHeader(text); match && ((*match).*unitOf)) return (*match).*unitOf;
    const std::string folded = foldText(text);
    for (const auto& [open, close] : {std::pair{'(', ')'}, std::pair{'[', ']'}}) {
      const auto at = folded.rfind(open);
      if (at != std::string::npos && !folded.empty() && folded.back() == close) {
        if (auto unit = fromText(folded.substr(at + 1, folded.size() - at - 2))) return unit;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

bool needsColumn(const ColumnMapping& mapping, ImportField field) {
  if (!info(field).required) return false;
  const bool aSize =
      field == ImportField::length || field == ImportField::width || field == ImportField::height;
  return !aSize || mapping.column(ImportField::size) == kNoColumn;
}

void refreshHeaderUnits(ColumnMapping& mapping, const SourceTable& table) {
  // Cleared first so that a unit from a formerly mapped column cannot linger.
  mapping.headerLengthUnit.reset();
  mapping.headerWeightUnit.reset();
  if (mapping.headerRow < 0 || mapping.headerRow >= static_cast<int>(table.rows.size())) return;
  // An unset top row, such as -1 with headerRow 5, would let headerUnit climb through rows that
  // are no header.
  if (mapping.headerTop < 0 || mapping.headerTop > mapping.headerRow) {
    mapping.headerTop = mapping.headerRow;
  }
  for (ImportField f :
       {ImportField::length, ImportField::width, ImportField::height, ImportField::size}) {
    const int c = mapping.column(f);
    if (c == kNoColumn || mapping.headerLengthUnit) continue;
    mapping.headerLengthUnit =
        headerUnit(table, mapping, c, &lengthUnitFromText, &HeaderMatch::lengthUnit);
  }
  if (const int c = mapping.column(ImportField::grossWeight); c != kNoColumn) {
    mapping.headerWeightUnit =
        headerUnit(table, mapping, c, &weightUnitFromText, &HeaderMatch::weightUnit);
  }
}

std::optional<int> findColumn(const SourceTable& table, const ColumnMapping& mapping,
                              std::string_view text) {
  const std::string wanted = trimBlanks(text);
  if (wanted.empty()) return std::nullopt;
  // A header text first: a header may well be "L" or "W".
  if (mapping.headerRow >= 0 && mapping.headerRow < static_cast<int>(table.rows.size())) {
    // Only the lower header row is searched, and the first of equal headers wins.
    const std::string folded = foldText(wanted);
    for (const auto& [column, cell] :
         table.rows[static_cast<std::size_t>(mapping.headerRow)].cells) {
      if (foldText(cell.text) == folded) return column;
    }
  }
  if (const auto number = parseInteger(wanted)) {
    if (*number >= 1 && *number <= 16384) return static_cast<int>(*number - 1);
    return std::nullopt;
  }
  int column = 0;
  for (char c : wanted) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return std::nullopt;
    // Letters are digits from 1 to 26: "AB" is 1 * 26 + 2 = 28, returned as 27. The check inside
    // the loop also stops a long text before the int overflows.
    column = column * 26 + (c - 'A' + 1);
    if (column > 16384) return std::nullopt;
  }
  return column - 1;
}

std::string columnLetters(int column) {
  std::string letters;
  // n - 1 is used because there is no zero digit: 28 gives 'B', then 1 gives 'A', so column 27 is
  // "AB". kNoColumn gives an empty string.
  for (int n = column + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

std::string columnTitle(const SourceTable& table, const ColumnMapping& mapping, int column) {
  std::string title = columnLetters(column);
  if (mapping.headerRow >= 0 && mapping.headerRow < static_cast<int>(table.rows.size())) {
    const std::string header =
        trimBlanks(table.rows[static_cast<std::size_t>(mapping.headerRow)].textAt(column));
    if (!header.empty()) title += " · " + header;
  }
  return title;
}

}  // namespace boxvane::import
