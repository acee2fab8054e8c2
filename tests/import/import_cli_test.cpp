// `boxvane import`, driven in process: the records on standard output, the
// skipped rows on standard error, the exit code telling them apart.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/boxvane_command.h"
#include "cli/import_command.h"
#include "model/box_type.h"
#include "model/json.h"
#include "tests/import/xlsx_builder.h"

namespace boxvane::cli {
namespace {

using import::testing::fixturePath;

// What one run leaves behind, with the two output streams kept apart so that a test can tell
// records from messages.
struct CommandRun {
  int code;
  std::string out;
  std::string err;
};

// Puts the subcommand in front, so callers pass only what follows "import". The call goes through
// runBoxvane, which means that choosing the command is tested too. Standard input is empty.
CommandRun run(std::vector<std::string> args) {
  args.insert(args.begin(), "import");
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  CliIo io{in, out, err};
  const int code = runBoxvane(args, io);
  return {code, out.str(), err.str()};
}

// Names in the order of the library's items. at() throws on a missing key, so a record without a
// name fails the test.
std::vector<std::string> names(const Json& library) {
  std::vector<std::string> out;
  for (const auto& item : library.at("items")) out.push_back(item.at("name").get<std::string>());
  return out;
}

// Skipped rows do not stop the good ones: the library is still written in full, and only the exit
// code and standard error show that something was left out.
TEST(ImportCommand, WritesLibraryRecordsAndReportsSkippedRows) {
  const CommandRun r = run({fixturePath("cargo_zh.xlsx")});
  EXPECT_EQ(r.code, kExitRowsSkipped);
  const Json library = Json::parse(r.out);
  EXPECT_EQ(library.at("version"), 2);
  EXPECT_EQ(names(library), (std::vector<std::string>{"标准纸箱 60×40×40", "冰箱", "电视机"}));
  // The records are those the library file holds: they decode as box types.
  const BoxType fridge = boxTypeFromJson(library.at("items").at(1));
  EXPECT_DOUBLE_EQ(fridge.realHeightMm(), 1805);
  // Quantities are kept beside the items and looked up by box id.
  EXPECT_EQ(library.at("quantities").at(fridge.id()), 12);
  // rfind(text, 0) == 0 tests for a prefix. Only the first two messages are pinned here, and the
  // summary may stand anywhere after them.
  EXPECT_EQ(r.err.rfind("第 6 行：高度不是数字\n第 8 行：名称“冰箱”与第 4 行重复\n", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("导入 3 种货物，跳过 3 行\n"), std::string::npos);
}

TEST(ImportCommand, ChosenSheetAndMappedColumns) {
  // --sheet counts from 1, while readImportFile counts from 0: its index 1 is this same sheet.
  const CommandRun sheet = run({fixturePath("cargo_zh.xlsx"), "--sheet", "2", "--pretty"});
  EXPECT_EQ(sheet.code, kExitOk);
  EXPECT_EQ(names(Json::parse(sheet.out)), (std::vector<std::string>{"Pallet box", "Small carton"}));
  // With no row skipped, standard error stays empty, without even the summary line.
  EXPECT_EQ(sheet.err, "");

  // Sizes read from other columns, by letter, number and header text; no quantities.
  const CommandRun mapped = run({fixturePath("cargo_semicolon.csv"), "--map", "length=C", "--map",
                          "width=4", "--map", "height=Length", "--map", "lengthUnit=",
                          "--length-unit", "mm"});
  EXPECT_EQ(mapped.code, kExitOk) << mapped.err;
  const Json library = Json::parse(mapped.out);
  const BoxType crate = boxTypeFromJson(library.at("items").at(0));
  // With detected columns this row is 605 x 400 x 400 mm. Here the Length column's 60.5 becomes
  // the height, and with the unit column unmapped by "lengthUnit=" the bare numbers are taken as
  // millimetres.
  EXPECT_DOUBLE_EQ(crate.realLengthMm(), 40);
  EXPECT_DOUBLE_EQ(crate.realWidthMm(), 40);
  EXPECT_DOUBLE_EQ(crate.realHeightMm(), 60.5);
  EXPECT_EQ(crate.lengthUnit(), LengthUnit::mm);
  // Without a quantity column the key is left out, not written as an empty object.
  EXPECT_FALSE(library.contains("quantities"));
}

TEST(ImportCommand, FailuresAndWrongArguments) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  };
  const std::string empty = fixturePath("empty.csv");
  const std::string locked = fixturePath("password.xlsx");
  const std::string header = fixturePath("header_only.csv");
  // Trouble with the file's content gives kExitFailure and names the path; a wrong argument gives
  // kExitUsage and names the option. The header-only file appears with both codes. Clearing its
  // name column changes the message, so an unmapped required field is reported ahead of the lack
  // of data rows.
  const Case cases[] = {
      {{empty}, kExitFailure, "error: " + empty + ": 文件是空的\n"},
      {{locked}, kExitFailure,
       "error: " + locked + ": 文件受密码保护：请在 Excel 中取消密码后另存为 .xlsx 再导入\n"},
      {{header}, kExitFailure, "error: " + header + ": 没有可导入的数据行\n"},
      {{header, "--map", "name="}, kExitFailure, "error: " + header + ": 请为 名称 选择列\n"},
      {{}, kExitUsage, "error: import: which file? (boxvane import FILE)\n"},
      {{header, "--sheet", "0"}, kExitUsage, "error: import: --sheet takes a number from 1\n"},
      {{header, "--map", "volume=A"}, kExitUsage,
       "error: import: --map: no field 'volume' (see boxvane import --help)\n"},
      {{header, "--map", "name=Z9"}, kExitUsage, "error: import: --map name: no column 'Z9'\n"},
      {{header, "--weight-unit", "stone"}, kExitUsage, "error: import: --weight-unit takes kg or lb\n"},
      {{header, "--bogus"}, kExitUsage, "error: import: unknown option '--bogus'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const CommandRun r = run(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err, c.err);
    // In all these cases standard output stays empty, so a program reading it never gets half a
    // library.
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace boxvane::cli
