// The pieces of an import: headers, numbers, units, CSV fields, cell
// references, column names.

#include <gtest/gtest.h>

#include "import/cargo_rows.h"
#include "import/cell_values.h"
#include "import/column_mapping.h"
#include "import/csv_table.h"
#include "import/header_match.h"
#include "import/size_text.h"
#include "import/text_encoding.h"
#include "import/unit_text.h"
#include "import/xlsx_parts.h"
#include "import/xlsx_sheet.h"

namespace boxvane::import {
namespace {

TEST(HeaderMatch, RecognisesChineseAndEnglishHeadersWithUnits) {
  // An empty `field` means the text must not match at all; the units are then not compared.
  struct Case {
    const char* header;
    std::optional<ImportField> field;
    std::optional<LengthUnit> length;
    std::optional<WeightUnit> weight;
  };
  const Case cases[] = {
      {"名称", ImportField::name, {}, {}},
      {"品名", ImportField::name, {}, {}},
      {" 货物名称 *", ImportField::name, {}, {}},
      {"Item Name", ImportField::name, {}, {}},
      {"长", ImportField::length, {}, {}},
      {"长度(cm)", ImportField::length, LengthUnit::cm, {}},
      {"长（毫米）", ImportField::length, LengthUnit::mm, {}},
      {"L", ImportField::length, {}, {}},
      {"Length [in]", ImportField::length, LengthUnit::inch, {}},
      {"宽/m", ImportField::width, LengthUnit::m, {}},
      {"W", ImportField::width, {}, {}},
      {"HEIGHT", ImportField::height, {}, {}},
      {"毛重(kg)", ImportField::grossWeight, {}, WeightUnit::kg},
      {"Gross Weight (lbs)", ImportField::grossWeight, {}, WeightUnit::lb},
      {"重量：", ImportField::grossWeight, {}, {}},
      {"件数", ImportField::quantity, {}, {}},
      {"Qty", ImportField::quantity, {}, {}},
      {"数量(箱)", ImportField::quantity, {}, {}},
      {"堆码等级", ImportField::stackClass, {}, {}},
      {"仅正放", ImportField::uprightOnly, {}, {}},
      {"Colour", ImportField::color, {}, {}},
      {"单位", ImportField::lengthUnit, {}, {}},
      {"备注", ImportField::description, {}, {}},
      {"尺寸", ImportField::size, {}, {}},
      {"规格(cm)", ImportField::size, LengthUnit::cm, {}},
      {"Dimensions (in)", ImportField::size, LengthUnit::inch, {}},
      {"L×W×H", ImportField::size, {}, {}},
      {"Size", ImportField::size, {}, {}},
      // The unit of the sizes, not the sizes.
      {"尺寸单位", ImportField::lengthUnit, {}, {}},
      // Not headers: a unit that is no unit, a word that names nothing.
      {"长(箱)", {}, {}, {}},
      {"价格", {}, {}, {}},
      {"", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const auto match = matchHeader(c.header);
    // Fatal on purpose: the lines below dereference both optionals, so a mismatch has to end the
    // test here.
    ASSERT_EQ(match.has_value(), c.field.has_value());
    if (!match) continue;
    EXPECT_EQ(match->field, *c.field);
    // Compared as optionals, so a header without a unit must report none rather than a default. A
    // bracket that holds no unit is tolerated after 数量 but makes 长(箱) no header.
    EXPECT_EQ(match->lengthUnit, c.length);
    EXPECT_EQ(match->weightUnit, c.weight);
  }
}

// The comma has two meanings, told apart in these cases by the digits after it: three digits make
// it a thousands separator (1,200 is 1200), one or two a decimal comma (60,5 is 60.5). "1,2,3"
// fits neither and is refused. A unit may follow the number but not precede it.
TEST(CellValues, ReadsNumbersAsSpreadsheetsWriteThem) {
  struct Case {
    const char* text;
    std::optional<double> value;
    const char* unit;
  };
  const Case cases[] = {
      {"60", 60, ""},         {" 60.5 ", 60.5, ""},   {"1.2E2", 120, ""},
      {"1,200", 1200, ""},    {"1,234,567", 1234567, ""}, {"60,5", 60.5, ""},
      {"0,25", 0.25, ""},     {"60 cm", 60, "cm"},    {"18kg", 18, "kg"},
      {"-3", -3, ""},         {"abc", {}, ""},        {"#DIV/0!", {}, ""},
      {"", {}, ""},           {"1,2,3", {}, ""},      {"cm 60", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto number = readNumber(c.text);
    ASSERT_EQ(number.has_value(), c.value.has_value());
    if (!number) continue;
    EXPECT_DOUBLE_EQ(number->value, *c.value);
    // The unit comes back as text, without the space before it, and is empty when the cell holds a
    // bare number.
    EXPECT_EQ(number->unit, c.unit);
  }
}

TEST(CellValues, ReadsYesNoAndColours) {
  EXPECT_EQ(readYesNo("是"), true);
  EXPECT_EQ(readYesNo("TRUE"), true);
  EXPECT_EQ(readYesNo("√"), true);
  EXPECT_EQ(readYesNo("否"), false);
  EXPECT_EQ(readYesNo("N"), false);
  // An unknown word is neither yes nor no, so a caller can tell it from a clear "no".
  EXPECT_EQ(readYesNo("也许"), std::nullopt);
  // Six hex digits get the opaque alpha FF in front; eight digits bring their own alpha, as 80
  // does below.
  EXPECT_EQ(readColour("#1E88E5"), 0xFF1E88E5u);
  EXPECT_EQ(readColour("1e88e5"), 0xFF1E88E5u);
  EXPECT_EQ(readColour("#801E88E5"), 0x801E88E5u);
  EXPECT_EQ(readColour("0xFF43A047"), 0xFF43A047u);
  // A plain decimal number is accepted as well: 4283076825 is 0xFF4A90D9 written in base ten.
  EXPECT_EQ(readColour("4283076825"), 0xFF4A90D9u);
  EXPECT_EQ(readColour("purple"), std::nullopt);
  EXPECT_EQ(readColour("#12345"), std::nullopt);
}

TEST(UnitText, ReadsUnitsInChineseAndEnglish) {
  EXPECT_EQ(lengthUnitFromText("MM"), LengthUnit::mm);
  EXPECT_EQ(lengthUnitFromText("公分"), LengthUnit::cm);
  EXPECT_EQ(lengthUnitFromText(" 米 "), LengthUnit::m);
  EXPECT_EQ(lengthUnitFromText("inch"), LengthUnit::inch);
  EXPECT_EQ(lengthUnitFromText("英寸"), LengthUnit::inch);
  EXPECT_EQ(lengthUnitFromText("ｃｍ"), LengthUnit::cm);  // full-width letters
  // Each reader refuses the units of the other kind, so a weight cannot pass for a length.
  EXPECT_EQ(lengthUnitFromText("kg"), std::nullopt);
  EXPECT_EQ(weightUnitFromText("公斤"), WeightUnit::kg);
  EXPECT_EQ(weightUnitFromText("LBS"), WeightUnit::lb);
  EXPECT_EQ(weightUnitFromText("磅"), WeightUnit::lb);
  EXPECT_EQ(weightUnitFromText("cm"), std::nullopt);
}

// Gives each row exactly columnCount texts, however many cells it holds, so a test can compare a
// whole row at once.
std::vector<std::vector<std::string>> cellsOf(const SourceTable& table) {
  std::vector<std::vector<std::string>> out;
  for (const auto& row : table.rows) {
    std::vector<std::string> cells;
    for (int c = 0; c < table.columnCount; ++c) cells.push_back(row.textAt(c));
    out.push_back(cells);
  }
  return out;
}

TEST(Csv, DetectsTheSeparator) {
  EXPECT_EQ(detectSeparator("a,b,c\n1,2,3\n"), ',');
  // The commas here are decimal commas. They are missing from the first line, while each line has
  // two semicolons.
  EXPECT_EQ(detectSeparator("a;b;c\n1,5;2;3\n4,5;6;7\n"), ';');
  EXPECT_EQ(detectSeparator("a\tb\tc\n1\t2\t3\n"), '\t');
  // Commas inside quotes do not count.
  EXPECT_EQ(detectSeparator("\"a,b,c\";d\n\"1,2,3\";4\n"), ';');
  // With no separator in the text the answer falls back to the comma, and the lines form a single
  // column.
  EXPECT_EQ(detectSeparator("one column\nonly\n"), ',');
}

TEST(Csv, ParsesQuotesLineEndsAndKeepsRowNumbers) {
  // The input mixes CRLF, a bare CR and an end without a line break, and each of them must close a
  // row.
  const SourceTable table =
      parseCsv("名称,长\r\n\"纸箱, \"\"大\"\"\",60\r\n\r\n\"两\n行\",30\rlast,1", ',');
  ASSERT_EQ(table.rows.size(), 4u);
  // Inside quotes the comma belongs to the text and a doubled quote stands for one.
  EXPECT_EQ(cellsOf(table)[1], (std::vector<std::string>{"纸箱, \"大\"", "60"}));
  EXPECT_EQ(table.rows[1].number, 2);
  // The empty line is left out but counted; a quoted line break stays in the cell.
  EXPECT_EQ(table.rows[2].number, 4);
  EXPECT_EQ(table.rows[2].textAt(0), "两\n行");
  EXPECT_EQ(table.rows[3].number, 6);
  EXPECT_EQ(table.rows[3].textAt(0), "last");
}

TEST(TextEncoding, TellsUtf8Utf16AndGb18030Apart) {
  // The first three bytes are the UTF-8 byte order mark. It must not end up in the text, where it
  // would spoil the first header; only the encoding value remembers it.
  EXPECT_EQ(decodeText("\xEF\xBB\xBF\xE9\x95\xBF")->utf8, "长");
  EXPECT_EQ(decodeText("\xEF\xBB\xBF\xE9\x95\xBF")->encoding, TextEncoding::utf8WithMark);
  EXPECT_EQ(decodeText("\xE9\x95\xBF")->encoding, TextEncoding::utf8);
  // "长度" in GB18030.
  const auto gb = decodeText("\xB3\xA4\xB6\xC8");
  ASSERT_TRUE(gb.has_value());
  EXPECT_EQ(gb->encoding, TextEncoding::gb18030);
  EXPECT_EQ(gb->utf8, "长度");
  // A four-byte GB18030 sequence (U+20000, outside the BMP).
  EXPECT_EQ(gb18030ToUtf8("\x95\x32\x82\x36"), "\xF0\xA0\x80\x80");
  // FF FE marks little-endian UTF-16, so 7F 95 is the code unit 0x957F, which is 长.
  EXPECT_EQ(decodeText(std::string("\xFF\xFE\x7F\x95", 4))->utf8, "长");
  // A lone lead byte is neither.
  EXPECT_FALSE(decodeText("abc\x81").has_value());
}

TEST(XlsxParts, ResolvesPartPathsAndEscapes) {
  EXPECT_EQ(resolvePartPath("xl/", "worksheets/sheet1.xml"), "xl/worksheets/sheet1.xml");
  // A leading slash counts from the root of the archive, and the base folder is ignored.
  EXPECT_EQ(resolvePartPath("xl/", "/xl/worksheets/sheet2.xml"), "xl/worksheets/sheet2.xml");
  EXPECT_EQ(resolvePartPath("xl/", "../other/sheet.xml"), "other/sheet.xml");
  // One ".." already leaves xl/; the surplus ones are dropped at the root, so the path never
  // climbs out of the archive.
  EXPECT_EQ(resolvePartPath("xl/", "../../../x.xml"), "x.xml");
  EXPECT_EQ(decodeEscapes("a_x000D_b"), "a\rb");
  // _x005F_ is an escaped underscore. The text it yields looks like an escape again but must not
  // be decoded a second time.
  EXPECT_EQ(decodeEscapes("_x005F_x000D_"), "_x000D_");
  EXPECT_EQ(decodeEscapes("no_xZZZZ_escape"), "no_xZZZZ_escape");
}

TEST(XlsxSheet, ReadsCellReferences) {
  // Rows count from 1 as in the sheet, columns from 0: A1 is {1, 0}. XFD1048576 is the last cell
  // of the xlsx grid, so one step further in either direction gives nothing, as does a row number
  // too long for an int.
  struct Case {
    const char* ref;
    std::optional<std::pair<int, int>> rowColumn;
  };
  const Case cases[] = {
      {"A1", std::pair{1, 0}},      {"b12", std::pair{12, 1}},
      {"Z3", std::pair{3, 25}},     {"AA3", std::pair{3, 26}},
      {"XFD1048576", std::pair{1048576, 16383}},
      {"XFE1", {}},                 {"A1048577", {}},
      {"A0", {}},                   {"1A", {}},
      {"A", {}},                    {"A99999999999", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ref);
    const auto position = parseCellReference(c.ref);
    ASSERT_EQ(position.has_value(), c.rowColumn.has_value());
    if (!position) continue;
    EXPECT_EQ(position->row, c.rowColumn->first);
    EXPECT_EQ(position->column, c.rowColumn->second);
  }
}

TEST(ColumnMapping, FindsColumnsByLetterNumberOrHeader) {
  const SourceTable table = parseCsv("标题行\n名称,L,W,H,件数\nx,1,2,3,4\n", ',');
  const ColumnMapping mapping = detectMapping(table);
  // An index into table.rows, counted from 0: the title line above the headers is passed over.
  EXPECT_EQ(mapping.headerRow, 1);
  EXPECT_EQ(mapping.column(ImportField::name), 0);
  EXPECT_EQ(mapping.column(ImportField::height), 3);
  EXPECT_EQ(mapping.column(ImportField::quantity), 4);
  EXPECT_EQ(mapping.column(ImportField::grossWeight), kNoColumn);
  // Letters and numbers both name positions: "C" is the third column, index 2, and "5" counts from
  // 1, so it is index 4.
  EXPECT_EQ(findColumn(table, mapping, "C"), 2);
  EXPECT_EQ(findColumn(table, mapping, "5"), 4);
  EXPECT_EQ(findColumn(table, mapping, "件数"), 4);
  // A header text wins over the column letter of the same name.
  EXPECT_EQ(findColumn(table, mapping, "W"), 2);
  // Column numbers start at 1, so "0" names no column and must not turn into index -1.
  EXPECT_EQ(findColumn(table, mapping, "0"), std::nullopt);
  EXPECT_EQ(findColumn(table, mapping, "价格"), std::nullopt);
  EXPECT_EQ(columnLetters(0), "A");
  // After Z (25) the letters double: 26 is AA and 27 is AB.
  EXPECT_EQ(columnLetters(27), "AB");
  EXPECT_EQ(columnTitle(table, mapping, 1), "B · L");
}

TEST(CargoRows, NamesWhatIsMissingBeforeReadingRows) {
  const SourceTable table = parseCsv("名称,长,宽\nx,1,2\n", ',');
  const CargoRows rows = readCargoRows(table, detectMapping(table), {});
  // The blocker concerns the whole table and leaves no rows behind. Weight and quantity have no
  // column here either but are not named, so they do not hold up an import.
  EXPECT_EQ(rows.blocker, "请为 高度 选择列");
  EXPECT_TRUE(rows.rows.empty());
}

TEST(CargoRows, WordsEveryProblemForItsRow) {
  const SourceTable table = parseCsv(
      "名称,长,宽,高,毛重,数量,堆码等级,单位\n"
      ",1,1,1,,,,\n"
      "a,0,1,1,,,,\n"
      "b,1,1,1,-2,-1,,\n"
      "c,1,1,1,,3.5,101,yard\n"
      "d,1 cm,2 mm,3 kg,,12 箱,,\n",
      ',');
  const CargoRows rows = readCargoRows(table, detectMapping(table), {});
  // Rows with problems stay in the list and are only counted as skipped, so their messages can
  // still be shown.
  ASSERT_EQ(rows.rows.size(), 5u);
  EXPECT_EQ(rows.rows[0].problems, (std::vector<std::string>{"第 2 行：缺少名称"}));
  EXPECT_EQ(rows.rows[1].problems, (std::vector<std::string>{"第 3 行：长度必须大于 0"}));
  // Checking goes on after the first problem, and both are listed for the same row.
  EXPECT_EQ(rows.rows[2].problems,
            (std::vector<std::string>{"第 4 行：毛重不能为负数", "第 4 行：数量不能为负数"}));
  EXPECT_EQ(rows.rows[3].problems,
            (std::vector<std::string>{"第 5 行：尺寸单位“yard”无法识别（可用 mm、cm、m、in）",
                                      "第 5 行：数量不是整数",
                                      "第 5 行：堆码等级不是 0 到 100 的整数"}));
  // A unit written in the cell wins; a weight unit is no length.
  EXPECT_EQ(rows.rows[4].problems, (std::vector<std::string>{"第 6 行：高度不是数字"}));
  EXPECT_EQ(rows.okCount, 0);
  EXPECT_EQ(rows.skippedCount, 5);
}

TEST(SizeText, SplitsOneCellIntoThreeSizes) {
  struct Case {
    const char* text;
    bool ok;
    double l, w, h;
    const char* lUnit;  // unit of the first and last number as read
    const char* hUnit;
  };
  // A unit after the last number also counts for the first when that has none, as in "60*40*40
  // cm". It does not spread the other way: "60cm×40cm×40" leaves the last unit empty.
  const Case cases[] = {
      {"60×40×40", true, 60, 40, 40, "", ""},
      {"60x40x40", true, 60, 40, 40, "", ""},
      {"60X40X40", true, 60, 40, 40, "", ""},
      {"60*40*40 cm", true, 60, 40, 40, "cm", "cm"},
      {"60 × 40 × 40", true, 60, 40, 40, "", ""},
      {"６０＊４０＊４０", true, 60, 40, 40, "", ""},
      {"60,5 x 40 x 40", true, 60.5, 40, 40, "", ""},
      {"1200mm×800×900mm", true, 1200, 800, 900, "mm", "mm"},
      {"60cm×40cm×40", true, 60, 40, 40, "cm", ""},
      {"60✕40✕40", true, 60, 40, 40, "", ""},
      // Not three numbers.
      {"60×40", false, 0, 0, 0, "", ""},
      {"60×40×40×10", false, 0, 0, 0, "", ""},
      {"60×abc×40", false, 0, 0, 0, "", ""},
      {"60××40", false, 0, 0, 0, "", ""},
      {"大号", false, 0, 0, 0, "", ""},
      {"", false, 0, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto sizes = splitSizeText(c.text);
    ASSERT_EQ(sizes.has_value(), c.ok);
    if (!sizes) continue;
    EXPECT_DOUBLE_EQ((*sizes)[0].value, c.l);
    EXPECT_DOUBLE_EQ((*sizes)[1].value, c.w);
    EXPECT_DOUBLE_EQ((*sizes)[2].value, c.h);
    EXPECT_EQ((*sizes)[0].unit, c.lUnit);
    EXPECT_EQ((*sizes)[2].unit, c.hUnit);
  }
}

TEST(CargoRows, ReadsASizeColumnAsLengthWidthAndHeight) {
  const SourceTable table = parseCsv(
      "名称;规格(cm);毛重\n"
      "a;60×40×40;18\n"
      "b;1200*800*900 mm;150\n"
      "c;60x40;1\n"
      "d;;1\n"
      "e;60×0×40;1\n",
      ';');
  const ColumnMapping mapping = detectMapping(table);
  // The size column is mapped as a field of its own; length keeps no column, and the three sizes
  // are only split out when the rows are read.
  EXPECT_EQ(mapping.column(ImportField::size), 1);
  EXPECT_EQ(mapping.column(ImportField::length), kNoColumn);
  const CargoRows rows = readCargoRows(table, mapping, {});
  // The message dereferences the blocker, which is fine because it is evaluated only when the
  // check fails, that is, when there is one.
  ASSERT_FALSE(rows.blocker.has_value()) << *rows.blocker;
  ASSERT_EQ(rows.rows.size(), 5u);
  EXPECT_TRUE(rows.rows[0].ok());
  EXPECT_EQ(rows.rows[0].lengthMm, 600);
  EXPECT_EQ(rows.rows[0].widthMm, 400);
  EXPECT_EQ(rows.rows[0].heightMm, 400);
  EXPECT_EQ(rows.rows[0].lengthUnit, LengthUnit::cm);
  // The unit in the cell wins over the header's.
  EXPECT_TRUE(rows.rows[1].ok());
  // Read with the header's cm this would be 12000.
  EXPECT_EQ(rows.rows[1].lengthMm, 1200);
  EXPECT_EQ(rows.rows[1].heightMm, 900);
  EXPECT_EQ(rows.rows[2].problems,
            (std::vector<std::string>{"第 4 行：尺寸“60x40”不是“长×宽×高”的写法"}));
  EXPECT_EQ(rows.rows[3].problems, (std::vector<std::string>{"第 5 行：缺少尺寸"}));
  EXPECT_EQ(rows.rows[4].problems, (std::vector<std::string>{"第 6 行：宽度必须大于 0"}));
  // Rows a and b; the other three fail on a missing third number, an empty cell and a zero width.
  EXPECT_EQ(rows.okCount, 2);
}

TEST(CargoRows, OwnSizeColumnsWinOverASizeColumn) {
  // "规格" here is the model text beside real size columns; the sizes come
  // from 长 宽 高, and a missing 高 from the size cell.
  const SourceTable table = parseCsv("名称,长,宽,规格\nx,1,2,7×8×9\n", ',');
  const CargoRows rows = readCargoRows(table, detectMapping(table), {});
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_TRUE(rows.rows[0].ok());
  // 1 and 2 are read as centimetres from their own columns, and the 7 and 8 of the size cell are
  // ignored. Only its third number is used: 9 cm gives 90 mm.
  EXPECT_EQ(rows.rows[0].lengthMm, 10);
  EXPECT_EQ(rows.rows[0].widthMm, 20);
  EXPECT_EQ(rows.rows[0].heightMm, 90);
  // Neither: the sizes are what is missing.
  const SourceTable none = parseCsv("名称,毛重\nx,1\n", ',');
  EXPECT_EQ(readCargoRows(none, detectMapping(none), {}).blocker,
            "请为 长度、宽度、高度 选择列");
}

TEST(CargoRows, SummaryCountsTypesAndSkippedRows) {
  EXPECT_EQ(importSummary(87, 3), "导入 87 种货物，跳过 3 行");
  // With nothing skipped the second half of the sentence is left out.
  EXPECT_EQ(importSummary(5, 0), "导入 5 种货物");
}

}  // namespace
}  // namespace boxvane::import
