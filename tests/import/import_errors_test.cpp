// Files that cannot be imported: each gives a message that says why, never a
// crash and never a partial table.

#include <gtest/gtest.h>

#include "import/cargo_rows.h"
#include "import/column_mapping.h"
#include "import/import_error.h"
#include "import/import_source.h"
#include "import/zip_package.h"
#include "tests/import/xlsx_builder.h"

namespace boxvane::import {
namespace {

using testing::buildZip;
using testing::fixtureBytes;
using testing::fixturePath;
using testing::workbookParts;

// Only ImportError is caught. Another exception type escapes and fails the test, which keeps the
// rule that import failures arrive as this one type. The text is copied out before the exception
// is destroyed, and "(no failure)" equals none of the expected messages.
std::string failureOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ImportError& e) {
    return e.what();
  }
  return "(no failure)";
}

// The sheet index counts from 0; nullopt leaves the choice to the reader.
std::string fileFailure(const std::string& name, std::optional<int> sheet = std::nullopt) {
  return failureOf([&] { readImportFile(fixturePath(name), sheet); });
}

// The lambda runs once, so it may move the captured string away.
std::string bytesFailure(std::string bytes) {
  return failureOf([&] { readImportBytes(std::move(bytes)); });
}

TEST(ImportErrors, FixtureFilesThatCannotBeImported) {
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"empty.csv", "文件是空的"},
      {"empty_sheet.xlsx", "工作表“空表”是空的"},
      {"password.xlsx", "文件受密码保护：请在 Excel 中取消密码后另存为 .xlsx 再导入"},
      {"old_format.xls", "不支持旧版 Excel（.xls）文件：请在 Excel 中另存为 .xlsx 或 CSV 再导入"},
      {"truncated.xlsx", "文件已损坏，无法作为 xlsx 读取"},
      {"not_a_workbook.xlsx", "文件已损坏：这不是 Excel 工作簿（缺少 workbook.xml）"},
      {"no_such_file.xlsx", "找不到文件"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(fileFailure(c.file), c.message);
  }
  // An empty name gives the path of a folder, which must be told apart from a missing file.
  EXPECT_EQ(failureOf([] { readImportFile(fixturePath("")); }), "无法读取：这是一个文件夹");
}

TEST(ImportErrors, BrokenSheetXmlNamesThePart) {
  const std::string message = fileFailure("bad_xml.xlsx");
  // Only the start is compared, leaving the wording after it free.
  EXPECT_EQ(message.rfind("文件已损坏：xl/worksheets/sheet1.xml 不是有效的 XML", 0), 0u) << message;
}

TEST(ImportErrors, SheetNumberPastTheLast) {
  // The argument counts from 0 but the message counts from 1, so index 2 is reported as sheet 3
  // and -1 as sheet 0.
  EXPECT_EQ(fileFailure("cargo_zh.xlsx", 2), "没有第 3 个工作表（工作簿有 2 个）");
  EXPECT_EQ(fileFailure("cargo_zh.xlsx", -1), "没有第 0 个工作表（工作簿有 2 个）");
}

TEST(ImportErrors, HeaderWithoutDataRows) {
  // A header without data is no ImportError: reading succeeds, and readCargoRows reports the
  // reason in blocker.
  const ImportSource source = readImportFile(fixturePath("header_only.csv"));
  const CargoRows rows = readCargoRows(source.table, detectMapping(source.table), {});
  EXPECT_EQ(rows.blocker, "没有可导入的数据行");
}

TEST(ImportErrors, DamagedWorkbookParts) {
  struct Case {
    const char* what;
    std::vector<testing::ZipEntry> entries;
    const char* message;
  };
  auto withSheet = [](const std::string& rows, const std::string& shared = "") {
    return workbookParts(rows, shared);
  };
  auto withoutSheets = workbookParts("");
  // The edits here rely on the order of workbookParts: the workbook is at index 1 and the sheet
  // comes last. Another order would damage a different part and change the message.
  withoutSheets[1].bytes = "<workbook><sheets/></workbook>";
  auto missingSheetPart = workbookParts("");
  missingSheetPart.pop_back();
  // Each case breaks one rule in an otherwise readable workbook. Shared string 3 is asked of a
  // list that holds one, and XFE is the column just after XFD, the last one an Excel sheet has.
  // Rows and cells must come in rising order, so row 2 after row 5 and A1 after C1 are refused,
  // not sorted.
  const Case cases[] = {
      {"shared string index past the list",
       withSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>", "<si><t>a</t></si>"),
       "文件已损坏：共享字符串的编号无效"},
      {"cell reference beyond the grid", withSheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"),
       "文件已损坏：单元格位置无效"},
      {"row number zero", withSheet("<row r=\"0\"><c><v>1</v></c></row>"), "文件已损坏：行号无效"},
      {"rows out of order",
       withSheet("<row r=\"5\"><c><v>1</v></c></row><row r=\"2\"><c><v>1</v></c></row>"),
       "文件已损坏：行的顺序错乱"},
      {"cells out of order",
       withSheet("<row r=\"1\"><c r=\"C1\"><v>1</v></c><c r=\"A1\"><v>1</v></c></row>"),
       "文件已损坏：单元格的顺序错乱"},
      {"no worksheet", withoutSheets, "工作簿里没有工作表"},
      {"sheet part missing", missingSheetPart, "文件已损坏：缺少 xl/worksheets/sheet1.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(bytesFailure(buildZip(c.entries)), c.message);
  }
}

TEST(ImportErrors, EntitiesThatWouldExpandWithoutEndAreRefused) {
  // "Billion laughs": expat stops the amplification; it must come back as a
  // damaged file, not as memory exhaustion.
  std::string doctype = "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">";
  char previous = 'a';
  // Each entity holds ten references to the one before it. &a; is 10 characters, &b; 100, and so
  // on up to &j; with 10^10, all from a few hundred bytes of declarations.
  for (char e = 'b'; e <= 'j'; ++e, ++previous) {
    doctype += std::string("<!ENTITY ") + e + " \"";
    for (int i = 0; i < 10; ++i) doctype += std::string("&") + previous + ";";
    doctype += "\">";
  }
  doctype += "]>";
  auto parts = workbookParts("");
  // Index 3 is the sheet part. The cell's &j; is what sets off the expansion.
  parts[3].bytes = doctype + "<worksheet><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>&j;</t></is></c></row></sheetData></worksheet>";
  const std::string message = bytesFailure(buildZip(parts));
  EXPECT_EQ(message.rfind("文件已损坏：xl/worksheets/sheet1.xml 不是有效的 XML", 0), 0u) << message;
}

TEST(ImportErrors, ZipPasswordOnTheEntries) {
  // Whether libzip can encrypt depends on how it was built, so the test is skipped where it
  // cannot.
  if (!testing::canEncrypt()) GTEST_SKIP() << "this libzip writes no encrypted entries";
  auto parts = workbookParts("<row r=\"1\"><c t=\"inlineStr\"><is><t>a</t></is></c></row>");
  for (auto& part : parts) part.encrypted = true;
  EXPECT_EQ(bytesFailure(buildZip(parts)),
            "文件受密码保护：请在 Excel 中取消密码后另存为 .xlsx 再导入");
}

// The limit is inclusive and counts unpacked bytes: 100000 bytes pass a limit of 100000 and fail
// at 99999, with the text the caller supplied.
TEST(ImportErrors, AnEntryIsCutOffAtItsLimit) {
  const std::string zip = buildZip({{"big.xml", std::string(100000, 'x')}});
  ZipPackage package(zip);
  EXPECT_EQ(package.read("big.xml", 100000, "too large").size(), 100000u);
  EXPECT_EQ(failureOf([&] { package.read("big.xml", 99999, "too large"); }), "too large");
}

TEST(ImportErrors, DamagedDataFailsTheChecksum) {
  std::string zip = buildZip({{"data.xml", std::string(5000, 'y') + "z"}});
  // Flip a byte inside the compressed data, which follows the 30-byte local
  // header, the name and the extra field.
  auto u16 = [&](std::size_t at) {
    // Zip numbers are little-endian. The step through unsigned char matters where char is signed,
    // because a byte above 0x7F would otherwise turn negative and spoil the sum.
    return static_cast<std::size_t>(static_cast<unsigned char>(zip[at])) |
           (static_cast<std::size_t>(static_cast<unsigned char>(zip[at + 1])) << 8);
  };
  // Offsets 26 and 28 of the local header hold the lengths of the name and the extra field.
  // "data.xml" has 8 characters, so without an extra field the data would start at 38.
  const std::size_t data = 30 + u16(26) + u16(28);
  // Flipping one bit is certain to change the byte, while the headers and all sizes stay as they
  // were.
  zip[data + 3] = static_cast<char>(zip[data + 3] ^ 0x01);
  const std::string message = failureOf([&] {
    ZipPackage package(zip);
    package.read("data.xml", 1 << 20, "too large");
  });
  EXPECT_EQ(message, "文件已损坏，无法作为 xlsx 读取");
}

TEST(ImportErrors, BinaryBytesAreNoCsv) {
  // The length is given because the literal contains a zero byte, at which a plain C string would
  // end after two bytes.
  EXPECT_EQ(bytesFailure(std::string("\x01\x02\x00\x03", 4)),
            "无法读取：文件既不是 xlsx 工作簿也不是 CSV 文本");
  // No zero byte here, so the text decoders get their turn. 0x81 cannot start a UTF-8 character,
  // and in GB18030 it cannot be followed by 0x20.
  EXPECT_EQ(bytesFailure("\x81\x20\xFF\xFE"), "无法识别文件的文字编码（可用 UTF-8 或 GB18030）");
}

}  // namespace
}  // namespace boxvane::import
