/*
 * Guesses the separator from the first lines, then splits the text in one pass that tracks whether
 * it is inside quotes. Empty cells are not stored and rows without cells are dropped, so each cell
 * carries its column and each row the line it began on.
 */
#include "import/csv_table.h"

#include <array>
#include <map>
#include <vector>

#include "import/import_error.h"
#include "import/import_limits.h"
#include "model/number_text.h"

namespace boxvane::import {
namespace {

constexpr std::array<char, 3> kSeparators{',', ';', '\t'};
constexpr int kLinesLooked = 20;

// Counts of each separator outside quotes, line by line, for the first lines.
std::vector<std::array<int, 3>> separatorCounts(std::string_view text) {
  std::vector<std::array<int, 3>> lines;
  std::array<int, 3> current{};
  bool quoted = false;
  bool any = false;
  for (std::size_t i = 0; i < text.size() && static_cast<int>(lines.size()) < kLinesLooked; ++i) {
    const char c = text[i];
    if (c == '"') {
      // A doubled quote flips the state twice and so leaves it unchanged.
      quoted = !quoted;
    } else if (!quoted && (c == '\n' || c == '\r')) {
      // Skipping blank lines also keeps a CRLF from counting as two lines.
      if (any) lines.push_back(current);
      current = {};
      any = false;
    } else if (!quoted) {
      for (std::size_t s = 0; s < kSeparators.size(); ++s) {
        if (c == kSeparators[s]) ++current[s];
      }
      any = true;
    }
  }
  if (any && static_cast<int>(lines.size()) < kLinesLooked) lines.push_back(current);
  return lines;
}

void finishRow(SourceTable& table, SourceRow& row, int number) {
  if (!row.cells.empty()) {
    row.number = number;
    // Cells are appended in column order, so the last one is the rightmost.
    table.columnCount = std::max(table.columnCount, row.cells.back().first + 1);
    table.rows.push_back(std::move(row));
  }
  row = SourceRow{};
}

}  // namespace

char detectSeparator(std::string_view text) {
  const auto lines = separatorCounts(text);
  // The separator that splits the most lines into the same number of
  // fields, then the one with more fields; the header line counts like
  // the others.
  char best = ',';
  int bestLines = 0;
  int bestFields = 0;
  for (std::size_t s = 0; s < kSeparators.size(); ++s) {
    std::map<int, int> linesWithCount;
    for (const auto& line : lines) {
      if (line[s] > 0) ++linesWithCount[line[s]];
    }
    for (const auto& [count, n] : linesWithCount) {
      // With "60,5;40;30" over "50;40;30", two semicolons occur on both lines and one comma on a
      // single line, so ';' wins. A full tie keeps the earlier separator.
      if (n > bestLines || (n == bestLines && count > bestFields)) {
        best = kSeparators[s];
        bestLines = n;
        bestFields = count;
      }
    }
  }
  return best;
}

SourceTable parseCsv(std::string_view text, char separator) {
  SourceTable table;
  SourceRow row;
  std::string field;
  bool quoted = false;       // inside quotes
  bool wasQuoted = false;    // the field started with a quote
  int column = 0;
  int lineNumber = 1;        // the row's first line
  int nextLine = 1;
  std::size_t cellCount = 0;
  auto endField = [&] {
    // Blanks inside quotes are data and stay.
    std::string value = wasQuoted ? field : trimBlanks(field);
    if (!value.empty()) {
      if (++cellCount > kMaxCells) throw ImportError("表格过大：超过 400 万个单元格，请分成几个文件导入");
      if (column >= kMaxColumns) throw ImportError("表格过宽：超过 16384 列");
      row.cells.emplace_back(column, SourceCell{std::move(value), false});
    }
    field.clear();
    wasQuoted = false;
    // The column advances for empty fields too: in ",,x" the x gets column 2.
    ++column;
  };
  auto endRow = [&] {
    endField();
    finishRow(table, row, lineNumber);
    column = 0;
    // A line end must be counted before endRow is called, or the next row would get too low a
    // number.
    lineNumber = nextLine;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++nextLine;
        // The CR of a CRLF is left to its LF, so the pair counts once.
        if (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) ++nextLine;
        field += c;
      }
      continue;
    }
    // A quote after other text in an unquoted field is plain text, as in 5".
    if (c == '"' && trimBlanks(field).empty() && !wasQuoted) {
      field.clear();
      quoted = true;
      wasQuoted = true;
    } else if (c == separator) {
      endField();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++nextLine;
      endRow();
    } else if (!(wasQuoted && (c == ' ' || c == '\t'))) {
      field += c;
    }
  }
  // A last line without a line end still needs closing; column > 0 covers "a,", whose final field
  // is empty.
  if (!field.empty() || wasQuoted || column > 0) endRow();
  return table;
}

}  // namespace boxvane::import
