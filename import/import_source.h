#pragma once
// Opens a file to import: an xlsx workbook (told by its content, not its
// name) or a CSV text, and reads the table of one sheet. Password-protected
// workbooks and old .xls files are recognised and refused with a message
// that says what to do.

#include <optional>
#include <string>
#include <vector>

#include "import/source_table.h"

namespace boxvane::import {

enum class SourceKind { csv, xlsx };

struct ImportSource {
  SourceKind kind = SourceKind::csv;
  std::vector<std::string> sheetNames;  // xlsx: every worksheet; csv: none
  int sheetIndex = 0;                   // the sheet read (0-based)
  SourceTable table;
  std::string encoding;                 // csv: "UTF-8", "GB18030", ...
  char separator = ',';                 // csv
};

// `sheet`: 0-based; none for the first. Throws ImportError.
ImportSource readImportBytes(std::string bytes, std::optional<int> sheet = std::nullopt);
// The file at a UTF-8 path. Throws ImportError.
ImportSource readImportFile(const std::string& utf8Path, std::optional<int> sheet = std::nullopt);

}  // namespace boxvane::import
