// Workbooks written by openpyxl and by hand as Excel writes them, and CSV
// files in the encodings Excel saves, read into the records the cargo
// library holds.

#include <gtest/gtest.h>

#include "import/cargo_records.h"
#include "import/cargo_rows.h"
#include "import/column_mapping.h"
#include "import/import_source.h"
#include "model/orientation_rule.h"
#include "tests/import/xlsx_builder.h"
#include "views/cargo_colours.h"

namespace boxvane::import {
namespace {

using testing::fixturePath;

// One good row as it should arrive: its row number in the file, counted from 1 with title and
// header rows included, sizes in millimetres and weight in kilograms whatever units the file uses.
// A nullopt quantity means that the file gave none.
struct Expected {
  int row;
  std::string name;
  double l, w, h, kg;
  std::optional<int> quantity;
};

// Keeps the result of each import stage, so a test can check the detected source, the row problems
// and the finished boxes of one run.
struct Imported {
  ImportSource source;
  CargoRows rows;
  std::vector<ImportedCargo> cargo;
};

// Runs the whole import: read the file, detect the columns, check the rows, build the boxes. The
// source is stored first because both later steps read its table. sheet counts from 0, and
// firstColour is the palette place given to the first box.
Imported importFile(const std::string& name, std::optional<int> sheet = std::nullopt,
                    int firstColour = 0) {
  Imported out{readImportFile(fixturePath(name), sheet), {}, {}};
  out.rows = readCargoRows(out.source.table, detectMapping(out.source.table), {});
  out.cargo = buildImportedCargo(out.rows, firstColour);
  return out;
}

void expectCargo(const Imported& got, const std::vector<Expected>& expected) {
  // Checked first, because the loop indexes both lists with k.
  ASSERT_EQ(got.cargo.size(), expected.size());
  std::size_t k = 0;
  for (const CargoRow& row : got.rows.rows) {
    // Skipped rows have no box, so k moves on only for good ones. This relies on the boxes
    // standing in row order.
    if (!row.ok()) continue;
    const Expected& e = expected[k];
    const BoxType& box = got.cargo[k].box;
    SCOPED_TRACE(e.name);
    EXPECT_EQ(row.rowNumber, e.row);
    EXPECT_EQ(box.name(), e.name);
    EXPECT_DOUBLE_EQ(box.realLengthMm(), e.l);
    EXPECT_DOUBLE_EQ(box.realWidthMm(), e.w);
    EXPECT_DOUBLE_EQ(box.realHeightMm(), e.h);
    // An import brings one set of sizes and one weight, so the load length must equal the real
    // length and the net weight the gross weight.
    EXPECT_DOUBLE_EQ(box.loadLengthMm(), e.l);
    EXPECT_DOUBLE_EQ(box.grossWeightKg(), e.kg);
    EXPECT_DOUBLE_EQ(box.netWeightKg(), e.kg);
    EXPECT_EQ(got.cargo[k].quantity, e.quantity);
    ++k;
  }
}

// Joins the messages of all rows in row order. A row with several faults adds several entries.
std::vector<std::string> problemsOf(const CargoRows& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows.rows) out.insert(out.end(), row.problems.begin(), row.problems.end());
  return out;
}

TEST(ImportFixtures, ChineseWorkbookUnderAMergedTitle) {
  const Imported got = importFile("cargo_zh.xlsx", std::nullopt, 2);
  EXPECT_EQ(got.source.kind, SourceKind::xlsx);
  EXPECT_EQ(got.source.sheetNames, (std::vector<std::string>{"装箱单", "English"}));
  expectCargo(got, {{3, "标准纸箱 60×40×40", 600, 400, 400, 18, 100},
                    {4, "冰箱", 700, 650, 1805, 65.5, 12},
                    {5, "电视机", 1200, 200, 800, 25.25, 30}});
  // Row 9 has six problems yet counts as one skipped row, which makes three with rows 6 and 8. Row
  // 7 gives neither a record nor a problem and is not counted.
  EXPECT_EQ(problemsOf(got.rows),
            (std::vector<std::string>{
                "第 6 行：高度不是数字",
                "第 8 行：名称“冰箱”与第 4 行重复",
                "第 9 行：宽度必须大于 0",
                "第 9 行：毛重不是数字",
                "第 9 行：数量不是整数",
                "第 9 行：堆码等级不是 0 到 100 的整数",
                "第 9 行：“仅正放”一栏的“也许”无法识别（可用 是 / 否）",
                "第 9 行：颜色“purple”无法识别（可用 #RRGGBB）",
            }));
  EXPECT_EQ(importSummary(got.rows.okCount, got.rows.skippedCount), "导入 3 种货物，跳过 3 行");

  const BoxType& carton = got.cargo[0].box;
  EXPECT_EQ(carton.stackClass(), 80);
  EXPECT_EQ(carton.colorValue(), views::paletteColour(2));  // automatic, by library place
  EXPECT_EQ(carton.rules(), OrientationRules());
  EXPECT_EQ(carton.lengthUnit(), LengthUnit::cm);
  EXPECT_EQ(carton.weightUnit(), WeightUnit::kg);
  const BoxType& fridge = got.cargo[1].box;
  EXPECT_EQ(fridge.stackClass(), 60);
  // A colour read from the file is stored with an opaque alpha byte, 0xFF, above its six digits.
  EXPECT_EQ(fridge.colorValue(), 0xFF1E88E5u);
  EXPECT_EQ(fridge.rules(), rulesForPreset(RulePreset::upright));
  // Third box, so place 2 + 2 = 4: the fridge brings its own colour but still uses up place 3.
  EXPECT_EQ(got.cargo[2].box.colorValue(), views::paletteColour(4));
  // Ids must differ, since the library looks quantities up by them.
  EXPECT_NE(got.cargo[0].box.id(), got.cargo[1].box.id());
}

TEST(ImportFixtures, ChosenSheetInInchesAndPounds) {
  const Imported got = importFile("cargo_zh.xlsx", 1);
  EXPECT_EQ(got.source.sheetIndex, 1);
  // Sizes convert at 25.4 mm to the inch, so 1219.2 is 48 inches. Weights are rounded to the gram:
  // 100 lb is 45.359237 kg and must arrive as 45.359.
  expectCargo(got, {{2, "Pallet box", 1219.2, 1016, 914.4, 45.359, 4},
                    {3, "Small carton", 317.5, 254, 203.2, 0.998, 200}});
  // The box keeps the units of the file for display, although its values are stored in millimetres
  // and kilograms.
  EXPECT_EQ(got.cargo[0].box.lengthUnit(), LengthUnit::inch);
  EXPECT_EQ(got.cargo[0].box.weightUnit(), WeightUnit::lb);
}

TEST(ImportFixtures, TwoRowHeaderAndMergedUnitCells) {
  const Imported got = importFile("merged_header.xlsx");
  // "尺寸(mm)" spans 长 宽 高; the unit column's "mm" spans rows 3 and 4.
  expectCargo(got, {{3, "木箱 A", 1200, 800, 900, 150, 2},
                    {4, "木箱 B", 1000, 600, 500, 80, 4},
                    {5, "木箱 C", 800, 600, 500, 40, 1}});
  EXPECT_TRUE(problemsOf(got.rows).empty());
}

TEST(ImportFixtures, FormulaWithoutAComputedValueIsAProblem) {
  const Imported got = importFile("formulas_uncomputed.xlsx");
  expectCargo(got, {{2, "纸箱", 600, 400, 400, 18, std::nullopt}});
  // Both faults of row 3 are listed, not just the first, and neither formula is quietly read as
  // zero.
  EXPECT_EQ(problemsOf(got.rows),
            (std::vector<std::string>{
                "第 3 行：高度是公式，文件里没有它的计算结果（请用 Excel 打开并保存后再导入）",
                "第 3 行：毛重是公式，文件里没有它的计算结果（请用 Excel 打开并保存后再导入）"}));
}

TEST(ImportFixtures, CachedFormulaValuesInlineAndRichStrings) {
  const Imported got = importFile("excel_parts.xlsx");
  // A weight of 0 is accepted, unlike a width of 0, which the Chinese workbook's row 9 shows to be
  // a problem.
  expectCargo(got, {{2, "公式箱", 600, 400, 400, 14, std::nullopt},
                    {5, "富文本", 300, 200, 100, 0, std::nullopt}});
  EXPECT_EQ(got.cargo[0].box.rules(), rulesForPreset(RulePreset::upright));
  EXPECT_EQ(got.cargo[1].box.rules(), OrientationRules());
  // The rich header "宽度" (its phonetic guide left out) and "高度 " are found.
  EXPECT_EQ(problemsOf(got.rows), (std::vector<std::string>{"第 3 行：高度不是数字"}));
}

TEST(ImportFixtures, CsvInEveryEncodingExcelSaves) {
  struct Case {
    const char* file;
    const char* encoding;
    char separator;
  };
  // The three files hold the same cargo, so one expected list serves them all and only the
  // detected encoding and separator differ.
  const Case cases[] = {
      {"cargo_utf8_bom.csv", "UTF-8 (BOM)", ','},
      {"cargo_gb18030.csv", "GB18030", ','},
      {"cargo_unicode.txt", "UTF-16LE", '\t'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Imported got = importFile(c.file);
    EXPECT_EQ(got.source.kind, SourceKind::csv);
    EXPECT_EQ(got.source.encoding, c.encoding);
    EXPECT_EQ(got.source.separator, c.separator);
    // The comma in the first name is the full-width one, which does not separate fields. The
    // quotes in the second must come back as single characters.
    expectCargo(got, {{2, "纸箱，大", 600, 400, 400, 18.5, 10},
                      {3, "纸箱 \"小\"", 300, 200, 200, 4, 20}});
    EXPECT_EQ(problemsOf(got.rows), (std::vector<std::string>{"第 4 行：高度不是数字"}));
  }
}

TEST(ImportFixtures, SemicolonCsvWithDecimalCommasAndAUnitColumn) {
  const Imported got = importFile("cargo_semicolon.csv");
  EXPECT_EQ(got.source.separator, ';');
  // The unit is taken row by row: the crate's 60.5 is in centimetres and gives 605 mm, the drum's
  // 0.6 is in metres and gives 600 mm.
  expectCargo(got, {{2, "Crate", 605, 400, 400, 120, std::nullopt},
                    {3, "Drum", 600, 600, 900, 200, std::nullopt}});
  EXPECT_EQ(got.cargo[1].box.lengthUnit(), LengthUnit::m);
}

// Changes made to a detected mapping must win over what was detected, which is how a user's own
// column choices take effect.
TEST(ImportFixtures, UserMappingAndDefaultUnitsReplaceWhatWasFound) {
  const ImportSource source = readImportFile(fixturePath("cargo_semicolon.csv"));
  ColumnMapping mapping = detectMapping(source.table);
  // Weight read as the name, the unit column ignored, values taken as mm.
  mapping.columns[indexOf(ImportField::name)] = 4;
  // kNoColumn unmaps the field, and only then do the default units passed to readCargoRows decide.
  mapping.columns[indexOf(ImportField::lengthUnit)] = kNoColumn;
  const CargoRows rows = readCargoRows(source.table, mapping, {LengthUnit::mm, WeightUnit::kg});
  const auto cargo = buildImportedCargo(rows, 0);
  ASSERT_EQ(cargo.size(), 2u);
  // A numeric cell used as a name becomes plain text, without added decimals.
  EXPECT_EQ(cargo[0].box.name(), "120");
  // The drum's 0.6 was metres; with the unit column ignored it is 0.6 mm, so nothing of the
  // detected unit has survived.
  EXPECT_DOUBLE_EQ(cargo[1].box.realLengthMm(), 0.6);
}

}  // namespace
}  // namespace boxvane::import
