#pragma once
// An xlsx workbook: its sheets in workbook order and, for one sheet, its
// cells as text. Shared strings, inline strings, numbers, booleans, errors
// and the cached values of formulas are read; merged cells give every cell
// of their range the value of the top-left one, so a merged name or header
// reads in each row it spans.

#include <memory>
#include <string>
#include <vector>

#include "import/source_table.h"

namespace boxvane::import {

class ZipPackage;

struct SheetInfo {
  std::string name;
  std::string part;  // path of the sheet inside the archive
};

class XlsxWorkbook {
 public:
  // Throws ImportError when the bytes are no readable workbook.
  explicit XlsxWorkbook(std::string bytes);
  ~XlsxWorkbook();
  XlsxWorkbook(const XlsxWorkbook&) = delete;
  XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

  const std::vector<SheetInfo>& sheets() const { return sheets_; }
  // Throws ImportError (also for an index past the last sheet).
  SourceTable readSheet(std::size_t index);

 private:
  const std::vector<std::string>& sharedStrings();

  std::unique_ptr<ZipPackage> package_;
  std::vector<SheetInfo> sheets_;
  std::string sharedStringsPart_;
  std::unique_ptr<std::vector<std::string>> sharedStrings_;
};

}  // namespace boxvane::import
