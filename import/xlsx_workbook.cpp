/*
 * Finds the parts of a workbook by following relationships: those of the package lead to the
 * workbook part, and those of the workbook lead to the sheets and shared strings. The constructor
 * settles these paths and refuses a package without a worksheet, but reads no cells. readSheet
 * then streams one sheet and loads the shared strings on first use.
 */
#include "import/xlsx_workbook.h"

#include "import/import_error.h"
#include "import/import_limits.h"
#include "import/xlsx_parts.h"
#include "import/xlsx_sheet.h"
#include "import/zip_package.h"

namespace boxvane::import {
namespace {

const char* const kTooLarge = "文件已损坏：工作簿的结构部分过大";

// Compares only the end, because the start of these type URIs differs between the transitional and
// strict forms of the format.
bool typeEndsWith(const std::string& type, std::string_view suffix) {
  return type.size() >= suffix.size() && type.compare(type.size() - suffix.size(), suffix.size(),
                                                      suffix) == 0;
}

std::string folderOf(const std::string& part) {
  const auto slash = part.rfind('/');
  return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
std::string relationshipsOf(const std::string& part) {
  const auto slash = part.rfind('/');
  const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
  return folderOf(part) + "_rels/" + name + ".rels";
}

}  // namespace

XlsxWorkbook::XlsxWorkbook(std::string bytes)
    : package_(std::make_unique<ZipPackage>(std::move(bytes))) {
  // The usual path, kept when the package relationships are absent or name no main document.
  std::string workbookPart = "xl/workbook.xml";
  if (package_->has("_rels/.rels")) {
    const auto rels = parseRelationships(package_->read("_rels/.rels", kMaxPartBytes, kTooLarge),
                                         "_rels/.rels");
    for (const auto& r : rels) {
      if (typeEndsWith(r.type, "/officeDocument")) workbookPart = resolvePartPath("", r.target);
    }
  }
  if (!package_->has(workbookPart)) throw ImportError("文件已损坏：这不是 Excel 工作簿（缺少 workbook.xml）");
  const auto entries =
      parseWorkbookSheets(package_->read(workbookPart, kMaxPartBytes, kTooLarge), workbookPart);

  std::vector<Relationship> rels;
  const std::string relsPart = relationshipsOf(workbookPart);
  if (package_->has(relsPart)) {
    rels = parseRelationships(package_->read(relsPart, kMaxPartBytes, kTooLarge), relsPart);
  }
  const std::string folder = folderOf(workbookPart);
  for (const auto& r : rels) {
    if (typeEndsWith(r.type, "/sharedStrings")) sharedStringsPart_ = resolvePartPath(folder, r.target);
  }
  // Falls back to the usual file name when no relationship names the shared strings.
  if (sharedStringsPart_.empty() && package_->has(folder + "sharedStrings.xml")) {
    sharedStringsPart_ = folder + "sharedStrings.xml";
  }
  for (const auto& entry : entries) {
    // The outer loop keeps workbook order. Entries of another type, such as chart sheets, are left
    // out, so a sheet index counts worksheets only.
    for (const auto& r : rels) {
      if (r.id == entry.relationshipId && typeEndsWith(r.type, "/worksheet")) {
        sheets_.push_back({entry.name, resolvePartPath(folder, r.target)});
      }
    }
  }
  if (sheets_.empty()) throw ImportError("工作簿里没有工作表");
}

// Defined here, where ZipPackage is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
XlsxWorkbook::~XlsxWorkbook() = default;

const std::vector<std::string>& XlsxWorkbook::sharedStrings() {
  // Null means not loaded yet. A workbook without shared strings gets an empty list, so the
  // archive is not asked again.
  if (!sharedStrings_) {
    sharedStrings_ = std::make_unique<std::vector<std::string>>();
    if (!sharedStringsPart_.empty() && package_->has(sharedStringsPart_)) {
      *sharedStrings_ = readSharedStrings(*package_, sharedStringsPart_);
    }
  }
  return *sharedStrings_;
}

SourceTable XlsxWorkbook::readSheet(std::size_t index) {
  if (index >= sheets_.size()) {
    throw ImportError("工作簿只有 " + std::to_string(sheets_.size()) + " 个工作表");
  }
  return readSheetPart(*package_, sheets_[index].part, sharedStrings());
}

}  // namespace boxvane::import
