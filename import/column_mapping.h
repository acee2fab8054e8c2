#pragma once
// Which column feeds which field, and which row is the header. Found from
// the header texts; the user (the dialog, or `--map field=column`) may
// change any of it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "import/import_field.h"
#include "import/source_table.h"
#include "model/units.h"

namespace boxvane::import {

inline constexpr int kNoColumn = -1;

struct ColumnMapping {
  // Index into the table's rows of the header row; -1: no header, every row is data.
  int headerRow = -1;
  // A header of two rows ("尺寸(cm)" merged above "长 宽 高"): the index of
  // its upper row, else the same as headerRow.
  int headerTop = -1;
  std::array<int, kImportFieldCount> columns{};  // kNoColumn: not imported
  // Units named by the headers of the size and weight columns.
  std::optional<LengthUnit> headerLengthUnit;
  std::optional<WeightUnit> headerWeightUnit;

  ColumnMapping() { columns.fill(kNoColumn); }
  int column(ImportField f) const { return columns[indexOf(f)]; }
  bool operator==(const ColumnMapping&) const = default;
};

// The header is the first of the first rows in which at least two cells
// name fields (so a title line above it is passed over); when the next row
// names two fields as well, it is the lower row of a two-row header. Each
// field takes the leftmost column whose header names it, the lower row
// first. A header without a unit takes one from the cell above it.
ColumnMapping detectMapping(const SourceTable& table);

// Whether the field still needs a column: a required field, except that a
// mapped size column gives length, width and height.
bool needsColumn(const ColumnMapping& mapping, ImportField field);

// Recomputes the header units after a column changed.
void refreshHeaderUnits(ColumnMapping& mapping, const SourceTable& table);

// "C" (a column letter), "3" (1-based number) or a header text of the
// mapping's header row. Nothing when it names no column.
std::optional<int> findColumn(const SourceTable& table, const ColumnMapping& mapping,
                              std::string_view text);

// "A", "B", ..., "Z", "AA", ...
std::string columnLetters(int column);
// "C · 长度(cm)", or "C" without a header.
std::string columnTitle(const SourceTable& table, const ColumnMapping& mapping, int column);

}  // namespace boxvane::import
