/*
 * Builds a table from the XML events of a worksheet and then spreads merged values over it.
 * SheetHandler opens a row, gathers the raw text of each cell and, at the closing tag, converts it
 * by the cell's type. Rows and cells must arrive in ascending order, because later lookups use
 * binary search and nothing sorts the parsed data. Merged ranges are only collected while
 * streaming, since a worksheet lists them after its cells; fillMerges applies them once the stream
 * is finished.
 */
#include "import/xlsx_sheet.h"

#include <algorithm>
#include <map>

#include "import/import_error.h"
#include "import/import_limits.h"
#include "import/xlsx_parts.h"
#include "import/xml_stream.h"
#include "import/zip_package.h"
#include "model/number_text.h"

namespace boxvane::import {
namespace {

struct MergeRange {
  CellPosition first;
  CellPosition last;
};

// Orders the corners, so "C5:A2" gives rows 2 to 5 and columns 0 to 2. A reference without a colon
// is a single cell and has nothing to fill.
std::optional<MergeRange> parseRange(std::string_view ref) {
  const auto colon = ref.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto a = parseCellReference(ref.substr(0, colon));
  auto b = parseCellReference(ref.substr(colon + 1));
  if (!a || !b) return std::nullopt;
  return MergeRange{{std::min(a->row, b->row), std::min(a->column, b->column)},
                    {std::max(a->row, b->row), std::max(a->column, b->column)}};
}

std::string tooManyCells() { return "表格过大：超过 400 万个单元格，请分成几个文件导入"; }

class SheetHandler final : public XmlHandler {
 public:
  // Keeps a reference to the shared strings, so the list must outlive the handler.
  explicit SheetHandler(const std::vector<std::string>& shared) : shared_(shared) {}

  SourceTable table;
  std::vector<MergeRange> merges;
  std::size_t cellCount = 0;

  void start(std::string_view name, const std::vector<XmlAttribute>& a) override {
    if (name == "row") {
      startRow(attributeValue(a, "r"));
    } else if (name == "c" && inRow_) {
      startCell(attributeValue(a, "r"), attributeValue(a, "t"));
    } else if (inCell_ && name == "v") {
      // collecting_ points at the buffer that receives text. While it is null, text is dropped,
      // which is how formula source and phonetic guides stay out of the cell.
      collecting_ = &value_;
    } else if (inCell_ && name == "f") {
      hasFormula_ = true;
    } else if (inCell_ && name == "is") {
      inInline_ = true;
    } else if (inInline_ && name == "rPh") {
      ++inPhonetic_;
    } else if (inInline_ && name == "t" && inPhonetic_ == 0) {
      collecting_ = &inline_;
    } else if (name == "mergeCell") {
      if (auto range = parseRange(attributeValue(a, "ref"))) merges.push_back(*range);
    }
  }

  void end(std::string_view name) override {
    if (name == "v" || name == "t") {
      collecting_ = nullptr;
    } else if (name == "rPh") {
      if (inPhonetic_ > 0) --inPhonetic_;
    } else if (name == "is") {
      inInline_ = false;
    } else if (name == "c" && inCell_) {
      endCell();
    } else if (name == "row" && inRow_) {
      endRow();
    }
  }

  void text(std::string_view chars) override {
    if (collecting_ != nullptr) collecting_->append(chars);
  }

 private:
  void startRow(std::string_view r) {
    // A row without a number follows the last one seen, empty rows included.
    int number = lastRow_ + 1;
    if (!r.empty()) {
      const auto parsed = parseInteger(r);
      // The range is checked before the cast, so the number cannot be cut off when it is narrowed
      // to int.
      if (!parsed || *parsed < 1 || *parsed > kMaxRowNumber) {
        throw ImportError("文件已损坏：行号无效");
      }
      number = static_cast<int>(*parsed);
    }
    // Equal numbers are refused as well: the row lookup in fillMerges needs strictly rising
    // numbers.
    if (number <= lastRow_) throw ImportError("文件已损坏：行的顺序错乱");
    // Still needed for a row without its own number that follows the last allowed row.
    if (number > kMaxRowNumber) throw ImportError("文件已损坏：行号无效");
    row_ = SourceRow{};
    row_.number = number;
    lastRow_ = number;
    nextColumn_ = 0;
    inRow_ = true;
  }

  void startCell(std::string_view r, std::string_view type) {
    int column = nextColumn_;
    if (!r.empty()) {
      const auto position = parseCellReference(r);
      if (!position) throw ImportError("文件已损坏：单元格位置无效");
      // Only the column is taken from the reference; the row number comes from the enclosing row
      // element.
      column = position->column;
    }
    if (column >= kMaxColumns) throw ImportError("文件已损坏：单元格位置无效");
    column_ = column;
    // A cell without a reference sits right after the one before it: after D (3) comes column 4.
    nextColumn_ = column + 1;
    type_ = std::string(type);
    value_.clear();
    inline_.clear();
    hasFormula_ = false;
    inInline_ = false;
    inPhonetic_ = 0;
    inCell_ = true;
  }

  void endCell() {
    inCell_ = false;
    collecting_ = nullptr;
    SourceCell cell;
    if (type_ == "s") {
      const auto index = parseInteger(value_);
      // A shared-string cell without a value counts as blank. This must come before the index
      // check, which would report the file as damaged.
      if (value_.empty()) return;
      if (!index || *index < 0 || static_cast<std::size_t>(*index) >= shared_.size()) {
        throw ImportError("文件已损坏：共享字符串的编号无效");
      }
      // Already decoded by readSharedStrings. Decoding again would turn a literal "_x000A_" into a
      // line feed.
      cell.text = shared_[static_cast<std::size_t>(*index)];
    } else if (type_ == "inlineStr") {
      cell.text = decodeEscapes(std::move(inline_));
    } else if (type_ == "b") {
      // Any value other than "1" reads as FALSE, but no value at all stays empty.
      cell.text = trimBlanks(value_) == "1" ? "TRUE" : value_.empty() ? "" : "FALSE";
    } else if (type_ == "str") {
      cell.text = decodeEscapes(std::move(value_));
    } else {
      cell.text = std::move(value_);  // numbers, errors ("#DIV/0!"), ISO dates
    }
    if (cell.text.empty()) {
      // Blank cells that carry only formatting are dropped here; with a formula the cell is kept,
      // so that the absent value can be noticed.
      if (!hasFormula_) return;
      cell.formulaWithoutValue = true;
    }
    // SourceRow::at needs strictly rising columns, so a repeated column is refused too.
    if (!row_.cells.empty() && row_.cells.back().first >= column_) {
      throw ImportError("文件已损坏：单元格的顺序错乱");
    }
    if (++cellCount > kMaxCells) throw ImportError(tooManyCells());
    row_.cells.emplace_back(column_, std::move(cell));
  }

  void endRow() {
    inRow_ = false;
    if (row_.cells.empty()) return;
    // The cells are sorted, so the last one is the rightmost.
    table.columnCount = std::max(table.columnCount, row_.cells.back().first + 1);
    table.rows.push_back(std::move(row_));
  }

  const std::vector<std::string>& shared_;
  SourceRow row_;
  int lastRow_ = 0;
  int nextColumn_ = 0;
  int column_ = 0;
  std::string type_;
  std::string value_;
  std::string inline_;
  std::string* collecting_ = nullptr;
  bool inRow_ = false;
  bool inCell_ = false;
  bool inInline_ = false;
  bool hasFormula_ = false;
  int inPhonetic_ = 0;
};

// Copies the top-left value of each merged range into the empty cells of
// the range, within the rows and columns that hold anything at all.
void fillMerges(SourceTable& table, const std::vector<MergeRange>& merges, std::size_t cellCount) {
  if (merges.empty() || table.rows.empty()) return;
  auto rowIndex = [&](int number) -> SourceRow* {
    const auto it = std::lower_bound(table.rows.begin(), table.rows.end(), number,
                                     [](const SourceRow& r, int n) { return r.number < n; });
    return it != table.rows.end() && it->number == number ? &*it : nullptr;
  };
  // New cells are held back until all ranges are done. Inserting at once could move the cells
  // being searched and let a filled cell act as the origin of another range. The row pointers stay
  // valid because the row list itself does not change.
  std::map<SourceRow*, std::vector<std::pair<int, SourceCell>>> added;
  // Overlapping ranges over cells that are already there would cost time
  // without adding anything; the visits are bounded as well.
  std::size_t visits = 0;
  for (const MergeRange& m : merges) {
    const SourceRow* origin = rowIndex(m.first.row);
    const SourceCell* value = origin != nullptr ? origin->at(m.first.column) : nullptr;
    if (value == nullptr) continue;
    const SourceCell copy = *value;
    // Clips wide ranges to the table: a merge over all columns of a table with 5 columns visits
    // only 5 cells per row.
    const int lastColumn = std::min(m.last.column, table.columnCount - 1);
    auto it = std::lower_bound(table.rows.begin(), table.rows.end(), m.first.row,
                               [](const SourceRow& r, int n) { return r.number < n; });
    for (; it != table.rows.end() && it->number <= m.last.row; ++it) {
      for (int c = m.first.column; c <= lastColumn; ++c) {
        if (++visits > 2 * kMaxCells) throw ImportError("文件已损坏：合并单元格过多");
        if (it->number == m.first.row && c == m.first.column) continue;
        // A cell with content of its own keeps it.
        if (it->at(c) != nullptr) continue;
        if (++cellCount > kMaxCells) throw ImportError(tooManyCells());
        added[&*it].emplace_back(c, copy);
      }
    }
  }
  for (auto& [row, cells] : added) {
    row->cells.insert(row->cells.end(), std::make_move_iterator(cells.begin()),
                      std::make_move_iterator(cells.end()));
    // The stable sort keeps cells of equal column in the order they were added, so the value of
    // the range listed first survives the removal of duplicates.
    std::stable_sort(row->cells.begin(), row->cells.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Overlapping ranges (which Excel refuses to write) could add a column twice.
    row->cells.erase(std::unique(row->cells.begin(), row->cells.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     row->cells.end());
  }
}

}  // namespace

// Reads the letters as a base-26 number without a zero: "AB" is 1 * 26 + 2 = 28, stored as column
// 27. Forms with "$" are refused.
std::optional<CellPosition> parseCellReference(std::string_view reference) {
  std::size_t i = 0;
  int column = 0;
  // Stopping after four letters keeps the number small enough for int; the limit check follows the
  // loop.
  while (i < reference.size() && i < 4) {
    char c = reference[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + (c - 'A' + 1);
    ++i;
  }
  if (i == 0 || column > kMaxColumns) return std::nullopt;
  // At most seven digits means a row of at most 9,999,999, so the sum below cannot overflow before
  // its range is checked.
  if (reference.substr(i).size() > 7) return std::nullopt;
  int row = 0;
  std::size_t digits = 0;
  for (; i < reference.size(); ++i, ++digits) {
    const char c = reference[i];
    if (c < '0' || c > '9') return std::nullopt;
    row = row * 10 + (c - '0');
  }
  if (digits == 0 || row < 1 || row > kMaxRowNumber) return std::nullopt;
  return CellPosition{row, column - 1};
}

SourceTable readSheetPart(const ZipPackage& package, const std::string& part,
                          const std::vector<std::string>& sharedStrings) {
  SheetHandler handler(sharedStrings);
  XmlStream stream(handler, part);
  package.stream(part, kMaxSheetBytes, "工作表过大：展开后超过 512 MB，请分成几个文件导入",
                 [&](std::string_view chunk) { stream.feed(chunk); });
  stream.finish();
  // Runs only after finish, when all rows, the column count and the merged ranges are known. The
  // cell count is passed on so that filled cells fall under the same limit.
  fillMerges(handler.table, handler.merges, handler.cellCount);
  return std::move(handler.table);
}

}  // namespace boxvane::import
