#pragma once
// Test workbooks put together from their XML parts through libzip, for the
// cases no spreadsheet program writes on request: huge sheets, entries with
// a zip password, parts that are missing or broken.

#include <string>
#include <vector>

namespace boxvane::import::testing {

struct ZipEntry {
  std::string name;
  std::string bytes;
  bool encrypted = false;  // AES-256 with a password
};

// A zip archive of the entries, deflated, as bytes.
std::string buildZip(const std::vector<ZipEntry>& entries);

// The parts of a one-sheet workbook around the given sheetData content
// (rows) and optional shared strings (<si> items).
std::vector<ZipEntry> workbookParts(const std::string& sheetRows,
                                    const std::string& sharedItems = "",
                                    const std::string& afterSheetData = "");

// A fixture file of tests/import/fixtures as bytes.
std::string fixtureBytes(const std::string& name);
std::string fixturePath(const std::string& name);

// Whether this libzip can write AES-encrypted entries.
bool canEncrypt();

}  // namespace boxvane::import::testing
