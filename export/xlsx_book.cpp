/*
 * Builds an .xlsx workbook on disk and returns its bytes. The constructor opens a scratch file and
 * registers the formats, addSheet hands out sheets that write through the book's worksheet pointer
 * and format table, and finish closes the workbook and reads the file back. Sheets must therefore
 * be used before finish and while the book lives. The destructor closes what finish has not and
 * deletes the file.
 */
#include "export/xlsx_book.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace boxvane::exports {
namespace {

// Must equal the number of CellStyle values and the length of formats_, since a style's enum value
// is its index there.
constexpr std::size_t kStyleCount = 11;
constexpr std::uint32_t kHeaderFill = 0xE8EEF7;

std::string scratchPath() {
  // The counter keeps names apart within this process even when clock and random value repeat; the
  // random value separates concurrent processes.
  static std::atomic<unsigned> counter{0};
  std::random_device entropy;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string name = "boxvane-" + std::to_string(entropy()) + "-" +
                           std::to_string(stamp) + "-" + std::to_string(counter++) + ".xlsx";
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) throw std::runtime_error("no folder for temporary files: " + error.message());
  return (folder / name).string();
}

void check(lxw_error error) {
  if (error != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(error));
}

}  // namespace

void XlsxSheet::text(int row, int col, std::string_view value, CellStyle style) {
  // A string_view need not end in a zero byte, which the C library relies on, hence the copy.
  const std::string copy(value);
  check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                               copy.c_str(), formats_[static_cast<int>(style)]));
}

void XlsxSheet::number(int row, int col, double value, CellStyle style) {
  check(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                               value, formats_[static_cast<int>(style)]));
}

void XlsxSheet::formula(int row, int col, const std::string& formula, double value,
                        CellStyle style) {
  // The value is stored beside the formula as its cached result. Nothing compares the two, so the
  // caller must keep them in agreement.
  check(worksheet_write_formula_num(sheet_, static_cast<lxw_row_t>(row),
                                    static_cast<lxw_col_t>(col), formula.c_str(),
                                    formats_[static_cast<int>(style)], value));
}

void XlsxSheet::columnWidth(int firstCol, int lastCol, double width) {
  check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(firstCol),
                             static_cast<lxw_col_t>(lastCol), width, nullptr));
}

void XlsxSheet::freezeHeaderRow() { worksheet_freeze_panes(sheet_, 1, 0); }

XlsxBook::XlsxBook() : path_(scratchPath()) {
  book_ = workbook_new(path_.c_str());
  if (!book_) throw std::runtime_error("cannot start the workbook");
  const struct {
    CellStyle style;
    const char* numberFormat;
    bool bold;
    bool header;
    bool total;
  } styles[kStyleCount] = {
      {CellStyle::text, nullptr, false, false, false},
      {CellStyle::header, nullptr, true, true, false},
      {CellStyle::integer, "0", false, false, false},
      {CellStyle::decimal1, "0.0", false, false, false},
      {CellStyle::decimal2, "0.00", false, false, false},
      {CellStyle::decimal3, "0.000", false, false, false},
      {CellStyle::totalText, nullptr, true, false, true},
      {CellStyle::totalInteger, "0", true, false, true},
      {CellStyle::totalDecimal1, "0.0", true, false, true},
      {CellStyle::totalDecimal2, "0.00", true, false, true},
      {CellStyle::totalDecimal3, "0.000", true, false, true},
  };
  // Formats belong to the workbook and go when it is closed. Each is filed under its enum value,
  // so the order of the table does not matter, but a style left out would stay null.
  for (const auto& s : styles) {
    lxw_format* format = workbook_add_format(book_);
    if (s.numberFormat) format_set_num_format(format, s.numberFormat);
    if (s.bold) format_set_bold(format);
    if (s.header) {
      format_set_bg_color(format, kHeaderFill);
      format_set_bottom(format, LXW_BORDER_THIN);
      format_set_text_wrap(format);
      format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    }
    if (s.total) format_set_top(format, LXW_BORDER_THIN);
    formats_[static_cast<int>(s.style)] = format;
  }
}

XlsxBook::~XlsxBook() {
  // An unfinished book (an exception on the way) still closes its handles;
  // its scratch file is removed either way.
  if (book_) workbook_close(book_);
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

XlsxSheet XlsxBook::addSheet(const std::string& name) {
  check(workbook_validate_sheet_name(book_, name.c_str()));
  lxw_worksheet* sheet = workbook_add_worksheet(book_, name.c_str());
  if (!sheet) throw std::runtime_error("cannot add the sheet " + name);
  return XlsxSheet(sheet, formats_);
}

std::string XlsxBook::finish() {
  lxw_workbook* book = book_;
  // Cleared before the close because workbook_close frees the workbook even when it reports an
  // error; the destructor would otherwise close it a second time.
  book_ = nullptr;
  check(workbook_close(book));
  std::ifstream in(path_, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) throw std::runtime_error("cannot read the finished workbook");
  if (bytes.empty()) throw std::runtime_error("the finished workbook is empty");
  return bytes;
}

std::string xlsxSheetName(std::string_view wanted) {
  constexpr std::size_t kMaxChars = 31;
  std::string name;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < wanted.size() && chars < kMaxChars;) {
    const unsigned char lead = static_cast<unsigned char>(wanted[i]);
    // The first byte gives the length of the UTF-8 sequence, so a 3-byte Chinese character counts
    // as one of the 31. A stray continuation byte counts as one, and a sequence cut off by the end
    // of the text is clipped.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    length = std::min(length, wanted.size() - i);
    const std::string_view piece = wanted.substr(i, length);
    if (length == 1 && std::string_view("[]:*?/\\").find(piece[0]) != std::string_view::npos) {
      name += '_';
    } else {
      name += piece;
    }
    ++chars;
    i += length;
  }
  while (!name.empty() && name.front() == '\'') name.erase(name.begin());
  while (!name.empty() && name.back() == '\'') name.pop_back();
  // Trimming can leave nothing, as for a name of apostrophes alone, and a sheet name cannot be
  // empty.
  return name.empty() ? std::string("Sheet") : name;
}

std::string cellName(int row, int col) {
  std::string letters;
  // Column letters count in base 26 without a zero, hence the c - 1 in each step. For col 27, c is
  // 28: 27 % 26 gives B, then c becomes 27 / 26 = 1 and gives A, so row 4 yields "AB5".
  for (int c = col + 1; c > 0; c = (c - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return letters + std::to_string(row + 1);
}

}  // namespace boxvane::exports
