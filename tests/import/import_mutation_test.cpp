// Seeded mutations of real files: whatever the bytes, an import ends in a
// table or in an ImportError, never in a crash or another exception. Run
// under the asan preset this also catches reads out of bounds.

#include <gtest/gtest.h>

#include <random>

#include "import/cargo_records.h"
#include "import/cargo_rows.h"
#include "import/column_mapping.h"
#include "import/import_error.h"
#include "import/import_source.h"
#include "tests/import/xlsx_builder.h"

namespace boxvane::import {
namespace {

using testing::buildZip;
using testing::fixtureBytes;

std::string mutate(std::string bytes, std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 4);
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int e = 0; e < edits && !bytes.empty(); ++e) {
    std::uniform_int_distribution<std::size_t> at(0, bytes.size() - 1);
    const std::size_t i = at(random);
    switch (kind(random)) {
      case 0:
        bytes[i] = static_cast<char>(random());
        break;
      case 1:
        bytes.resize(i);
        break;
      case 2:
        bytes.insert(i, 1 + random() % 8, static_cast<char>(random()));
        break;
      case 3: {
        const std::size_t n = std::min<std::size_t>(bytes.size() - i, 1 + random() % 64);
        bytes.insert(i, bytes.substr(i, n));
        break;
      }
      default: {
        // Markup characters where they break the structure most.
        static const char kMarks[] = "<>\"&/=;,\t\n";
        bytes[i] = kMarks[random() % (sizeof(kMarks) - 1)];
        break;
      }
    }
  }
  return bytes;
}

// Runs the whole import; true when it produced a table.
bool importAll(std::string bytes) {
  try {
    const ImportSource source = readImportBytes(std::move(bytes));
    const ColumnMapping mapping = detectMapping(source.table);
    const CargoRows rows = readCargoRows(source.table, mapping, {});
    buildImportedCargo(rows, 0);
    return true;
  } catch (const ImportError&) {
    return false;
  }
}

TEST(ImportMutation, MutatedArchiveBytes) {
  const std::string original = fixtureBytes("cargo_zh.xlsx");
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    EXPECT_NO_THROW(importAll(mutate(original, random)));
  }
}

TEST(ImportMutation, MutatedSheetXmlInAValidArchive) {
  // The archive stays sound, so the XML reader and the cell handling get
  // the damaged text.
  auto parts = testing::workbookParts(
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
      "<c r=\"C1\" t=\"inlineStr\"><is><t>宽</t></is></c><c r=\"D1\" t=\"inlineStr\"><is><t>高</t></is></c></row>"
      "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\"><v>60</v></c><c r=\"C2\"><f>B2</f><v>40</v></c>"
      "<c r=\"D2\" t=\"b\"><v>1</v></c></row>"
      "<row r=\"3\"><c r=\"A3\" t=\"str\"><f>A2</f><v>x</v></c><c r=\"B3\"><v>1E400</v></c></row>",
      "<si><t>名称</t></si><si><r><t>长</t></r></si><si><t>箱</t><rPh><t>x</t></rPh></si>",
      "<mergeCells><mergeCell ref=\"A2:A3\"/><mergeCell ref=\"B1:B1\"/></mergeCells>");
  int tables = 0;
  for (unsigned seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto mutated = parts;
    const std::size_t which = random() % mutated.size();
    mutated[which].bytes = mutate(mutated[which].bytes, random);
    bool ok = false;
    EXPECT_NO_THROW(ok = importAll(buildZip(mutated)));
    tables += ok ? 1 : 0;
  }
  // Some mutations leave a readable sheet; the import must get through those too.
  EXPECT_GT(tables, 0);
}

TEST(ImportMutation, MutatedCsvBytes) {
  for (const char* file : {"cargo_utf8_bom.csv", "cargo_gb18030.csv", "cargo_unicode.txt"}) {
    const std::string original = fixtureBytes(file);
    for (unsigned seed = 1; seed <= 300; ++seed) {
      SCOPED_TRACE(std::string(file) + " seed " + std::to_string(seed));
      std::mt19937 random(seed);
      EXPECT_NO_THROW(importAll(mutate(original, random)));
    }
  }
}

}  // namespace
}  // namespace boxvane::import
