#pragma once
// A thin owner of one libxlsxwriter workbook written to a scratch file, with
// the few cell styles the packing list uses. The finished file is handed back
// as bytes, so the caller writes it into the data folder like every other
// export (whole file, atomically).

#include <cstdint>
#include <string>
#include <string_view>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace boxvane::exports {

enum class CellStyle { text, header, integer, decimal1, decimal2, decimal3, totalText, totalInteger,
                       totalDecimal1, totalDecimal2, totalDecimal3 };

class XlsxSheet {
 public:
  void text(int row, int col, std::string_view value, CellStyle style = CellStyle::text);
  void number(int row, int col, double value, CellStyle style);
  // A formula with its value worked out here, so readers that do not
  // calculate still see the number.
  void formula(int row, int col, const std::string& formula, double value, CellStyle style);
  void columnWidth(int firstCol, int lastCol, double width);
  void freezeHeaderRow();

 private:
  friend class XlsxBook;
  XlsxSheet(lxw_worksheet* sheet, lxw_format* const* formats) : sheet_(sheet), formats_(formats) {}
  lxw_worksheet* sheet_;
  lxw_format* const* formats_;
};

class XlsxBook {
 public:
  // Throws std::runtime_error when the scratch file cannot be made.
  XlsxBook();
  ~XlsxBook();
  XlsxBook(const XlsxBook&) = delete;
  XlsxBook& operator=(const XlsxBook&) = delete;

  // `name` must be a valid, unused sheet name (see xlsxSheetName).
  XlsxSheet addSheet(const std::string& name);
  // Closes the workbook and gives the file's bytes; throws on failure.
  std::string finish();

 private:
  std::string path_;
  lxw_workbook* book_ = nullptr;
  lxw_format* formats_[11] = {};
};

// A sheet name Excel accepts: the characters []:*?/\ become "_", leading and
// trailing apostrophes are dropped, and the name is cut to 31 characters
// (code points, never inside a UTF-8 sequence).
std::string xlsxSheetName(std::string_view wanted);

// "A1" style reference, columns from 0.
std::string cellName(int row, int col);

}  // namespace boxvane::exports
