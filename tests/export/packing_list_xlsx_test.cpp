// The xlsx packing list: sheet names, cell references and the export under
// its timed name. The workbook's cells are read back by
// check_packing_list_xlsx.py (openpyxl), a second reader of the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "export/exports.h"
#include "export/packing_list_xlsx.h"
#include "export/xlsx_book.h"
#include "tests/export/fixtures.h"
#include "tests/export/test_folder.h"

namespace boxvane::exports {
namespace {

using testing::Box;
using testing::load;

// Characters that Excel forbids in a sheet name become underscores, apostrophes at the ends are
// removed, and a name with nothing left falls back to "Sheet". The limit of 31 counts characters,
// not bytes.
TEST(XlsxSheetName, KeepsWhatExcelAcceptsAndCutsAtCharacters) {
  const struct {
    const char* wanted;
    const char* name;
  } cases[] = {
      {"1 40HQ", "1 40HQ"},
      {"2 a/b\\c[d]e:f*g?h", "2 a_b_c_d_e_f_g_h"},
      {"'quoted'", "quoted"},
      {"''", "Sheet"},
      {"", "Sheet"},
      // 31 characters, each of three bytes: cut after the 31st, never inside one.
      {"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三",
       "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"},
      {"1234567890123456789012345678901234", "1234567890123456789012345678901"},
  };
  for (const auto& c : cases) EXPECT_EQ(xlsxSheetName(c.wanted), c.name) << c.wanted;
}

// Row and column count from zero, row first. Column letters have no zero digit: 26 single letters
// cover 0 to 25, the 676 pairs cover 26 to 701, and 702 starts the triples with AAA.
TEST(XlsxCellName, CountsColumnsInLetters) {
  EXPECT_EQ(cellName(0, 0), "A1");
  EXPECT_EQ(cellName(9, 25), "Z10");
  EXPECT_EQ(cellName(0, 26), "AA1");
  EXPECT_EQ(cellName(1, 27), "AB2");
  EXPECT_EQ(cellName(0, 701), "ZZ1");
  EXPECT_EQ(cellName(0, 702), "AAA1");
}

// Sheet names must be unique within a workbook, so the container's place, counted from one, goes
// in front of its type name.
TEST(PackingListXlsx, TwoContainersOfOneTypeGetDistinctSheets) {
  const PackingPlan plan = testing::plan({load("40HQ", {}), load("40HQ", {})});
  EXPECT_EQ(containerSheetName(0, plan.containers()[0]), "1 40HQ");
  EXPECT_EQ(containerSheetName(1, plan.containers()[1]), "2 40HQ");
  const std::string bytes = packingListXlsx(plan);
  // An xlsx file is a ZIP archive, and these four bytes open its first entry.
  EXPECT_EQ(bytes.substr(0, 4), std::string("PK\x03\x04", 4));
}

TEST(PackingListXlsx, ExportWritesTheWorkbookUnderTheTimedName) {
  // Must outlive scopedClock, which is declared after it and so destroyed first.
  const testing::FixedClock clock{LocalDateTime{2026, 3, 7, 9, 15, 5, 0}};
  const ScopedClock scopedClock{clock};
  const testing::ScratchDirectory scratch;
  const std::string base = (scratch.path() / "docs").string();
  const PackingPlan plan =
      testing::plan({load("40HQ", {Box{"box_a", "纸箱", 600, 400, 400, 18}})});
  const ExportOutcome outcome =
      exportPackingListXlsx(testing::folderAt(AppPlatform::linux, base), plan);
  ASSERT_TRUE(outcome.ok) << outcome.message;
  EXPECT_EQ(outcome.message, "装箱单已导出");
  EXPECT_EQ(std::filesystem::path(outcome.path),
            scratch.path() / "docs" / "Boxvane" / "装箱单_20260307_091505.xlsx");
  // Shows only that an archive arrived on disk.
  EXPECT_EQ(testing::readAll(outcome.path).substr(0, 2), "PK");
}

}  // namespace
}  // namespace boxvane::exports
