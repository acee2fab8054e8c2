// Sheets of a size people do send: 100,000 rows, and a 100 MB sheet part.
// These read correctly; the memory they take is bounded by the cells kept
// (the XML is streamed).

#include <gtest/gtest.h>

#include "import/cargo_records.h"
#include "import/cargo_rows.h"
#include "import/column_mapping.h"
#include "import/csv_table.h"
#include "import/import_error.h"
#include "import/import_source.h"
#include "tests/import/xlsx_builder.h"

namespace boxvane::import {
namespace {

using testing::buildZip;
using testing::workbookParts;

// The cells hold no text of their own: with t="s" each <v> is an index into kShared, 0 for 名称 up
// to 6 for 备注. Reordering either side alone would rename the columns.
std::string headerRow() {
  return "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
         "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c>"
         "<c r=\"E1\" t=\"s\"><v>4</v></c><c r=\"F1\" t=\"s\"><v>5</v></c><c r=\"G1\" t=\"s\"><v>6</v></c></row>";
}
const char* const kShared =
    "<si><t>名称</t></si><si><t>长</t></si><si><t>宽</t></si><si><t>高</t></si>"
    "<si><t>毛重</t></si><si><t>数量</t></si><si><t>备注</t></si>";

// Row n: "货物 n", 10 + n % 90 by 20 by 30 cm, n % 50 kg, quantity n % 7 + 1,
// and a remark of `remarkLength` characters.
std::string dataRow(int n, const std::string& remark) {
  // One number serves as row attribute, cell reference suffix and part of the name, so
  // expectEveryRow can work out the expected values from the row number alone. Row 2 gets length
  // 12, weight 2 and quantity 3.
  const std::string r = std::to_string(n);
  return "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is><t>货物 " + r +
         "</t></is></c><c r=\"B" + r + "\"><v>" + std::to_string(10 + n % 90) + "</v></c><c r=\"C" +
         r + "\"><v>20</v></c><c r=\"D" + r + "\"><v>30</v></c><c r=\"E" + r + "\"><v>" +
         std::to_string(n % 50) + "</v></c><c r=\"F" + r + "\"><v>" + std::to_string(n % 7 + 1) +
         "</v></c><c r=\"G" + r + "\" t=\"inlineStr\"><is><t>" + remark + "</t></is></c></row>";
}

// `rows` counts data rows only: the header takes row 1, so the data runs from row 2 to row rows +
// 1.
std::string sheetOf(int rows, const std::string& remark) {
  std::string sheet = headerRow();
  // An estimate that spares repeated regrowth of a string of many megabytes; a longer result would
  // still be correct.
  sheet.reserve(static_cast<std::size_t>(rows) * (200 + remark.size()));
  for (int n = 2; n <= rows + 1; ++n) sheet += dataRow(n, remark);
  return sheet;
}

// The counts cover the whole table, the values only the last row, where a lost or shifted row
// shows up as a wrong number. Needs data in the pattern of dataRow and at least one row.
void expectEveryRow(const ImportSource& source, int rows) {
  const CargoRows read = readCargoRows(source.table, detectMapping(source.table), {});
  ASSERT_FALSE(read.blocker.has_value());
  EXPECT_EQ(read.okCount, rows);
  EXPECT_EQ(read.skippedCount, 0);
  const CargoRow& last = read.rows.back();
  const int n = rows + 1;
  EXPECT_EQ(last.rowNumber, n);
  EXPECT_EQ(last.name, "货物 " + std::to_string(n));
  // The headers name no unit, so lengths are read as centimetres. For 100,000 rows n is 100,001, n
  // % 90 is 11, and 21 cm must arrive as 210 mm.
  EXPECT_DOUBLE_EQ(last.lengthMm, (10 + n % 90) * 10.0);
  EXPECT_DOUBLE_EQ(last.grossWeightKg, n % 50);
  EXPECT_EQ(last.quantity, n % 7 + 1);
}

TEST(ImportLarge, HundredThousandRowsOfXlsx) {
  constexpr int kRows = 100'000;
  const ImportSource source =
      readImportBytes(buildZip(workbookParts(sheetOf(kRows, "备注"), kShared)));
  // The header row stays in the table, hence one more than the data rows.
  ASSERT_EQ(source.table.rows.size(), static_cast<std::size_t>(kRows + 1));
  expectEveryRow(source, kRows);
  EXPECT_EQ(buildImportedCargo(readCargoRows(source.table, detectMapping(source.table), {}), 0)
                .size(),
            static_cast<std::size_t>(kRows));
}

TEST(ImportLarge, HundredThousandRowsOfCsv) {
  constexpr int kRows = 100'000;
  std::string csv = "名称,长,宽,高,毛重,数量,备注\n";
  // Counting from 2 makes n the line number in the file, as expectEveryRow assumes.
  for (int n = 2; n <= kRows + 1; ++n) {
    csv += "货物 " + std::to_string(n) + "," + std::to_string(10 + n % 90) + ",20,30," +
           std::to_string(n % 50) + "," + std::to_string(n % 7 + 1) + ",备注\n";
  }
  expectEveryRow(readImportBytes(csv), kRows);
}

TEST(ImportLarge, HundredMegabyteSheet) {
  // About 100 MB of sheet XML: long remarks make the rows heavy.
  const std::string remark(700, 'r');
  constexpr int kRows = 115'000;
  std::string sheet = sheetOf(kRows, remark);
  // 100u << 20 is 104,857,600 bytes, about 912 per row. A shorter dataRow fails here instead of
  // quietly testing a smaller sheet.
  ASSERT_GT(sheet.size(), 100u << 20);
  const ImportSource source =
      readImportBytes(buildZip(workbookParts(std::move(sheet), kShared)));
  expectEveryRow(source, kRows);
}

TEST(ImportLarge, TooManyCellsIsRefusedWithAMessage) {
  // 4,000,001 one-character cells, as CSV (the cheapest way to write them).
  std::string csv;
  csv.reserve(8'100'000);
  // Ten cells a line make 4,000,010 cells, just past the limit of 4 million; at 20 bytes a line
  // the text fits the reserved size.
  for (int r = 0; r < 400'001; ++r) csv += "1,1,1,1,1,1,1,1,1,1\n";
  try {
    parseCsv(csv, ',');
    FAIL() << "no failure";
  } catch (const ImportError& e) {
    EXPECT_STREQ(e.what(), "表格过大：超过 400 万个单元格，请分成几个文件导入");
  }
}

TEST(ImportLarge, AMergeOverTheWholeGridStaysWithinTheCells) {
  // A1:XFD1048576 merged: only the rows and columns that hold anything get
  // the value.
  const std::string rows =
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>"
      "<row r=\"3\"><c r=\"C3\"><v>1</v></c></row>";
  auto parts = workbookParts(rows, "", "<mergeCells count=\"1\"><mergeCell ref=\"A1:XFD1048576\"/></mergeCells>");
  const ImportSource source = readImportBytes(buildZip(parts));
  ASSERT_EQ(source.table.rows.size(), 2u);
  // Row 1 holds only A1 in the XML, but C3 makes column C the last one in use, so the merge widens
  // row 1 to three cells. Row 2 is absent, so rows[1] is sheet row 3.
  EXPECT_EQ(source.table.rows[0].cells.size(), 3u);
  EXPECT_EQ(source.table.rows[1].textAt(0), "x");
  // C3 lies inside the merge too, yet keeps its own value; only the empty A3 takes the "x".
  EXPECT_EQ(source.table.rows[1].textAt(2), "1");
}

}  // namespace
}  // namespace boxvane::import
