/*
 * Turns a file or its bytes into a table, choosing the reader by the leading bytes and not by the
 * file name. readImportFile checks the path and size, loads the file and passes it to
 * readImportBytes, which refuses compound files, sends ZIP data to XlsxWorkbook and leaves the
 * rest to readCsv. Problems found here are thrown as ImportError, and a returned source has at
 * least one row.
 */
#include "import/import_source.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "import/csv_table.h"
#include "import/import_error.h"
#include "import/import_limits.h"
#include "import/text_encoding.h"
#include "import/xlsx_workbook.h"
#include "storage/utf8.h"

namespace boxvane::import {
namespace {

constexpr std::string_view kZipMagic = "PK\x03\x04";
// A ZIP archive without entries starts with its end record instead of a file header.
constexpr std::string_view kEmptyZipMagic = "PK\x05\x06";
constexpr std::string_view kCompoundMagic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

bool startsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// Office keeps an encrypted workbook in a compound file with a stream named
// "EncryptedPackage" (its directory holds the name in UTF-16).
bool holdsEncryptedPackage(std::string_view bytes) {
  std::string name;
  // Each ASCII character is followed by a zero byte, as in UTF-16LE: "En" is 45 00 6E 00.
  for (char c : std::string_view("EncryptedPackage")) {
    name += c;
    name += '\0';
  }
  return bytes.find(name) != std::string_view::npos;
}

const char* encodingName(TextEncoding e) {
  switch (e) {
    case TextEncoding::utf8: return "UTF-8";
    case TextEncoding::utf8WithMark: return "UTF-8 (BOM)";
    case TextEncoding::utf16le: return "UTF-16LE";
    case TextEncoding::utf16be: return "UTF-16BE";
    case TextEncoding::gb18030: return "GB18030";
  }
  return "";
}

void checkNotEmpty(const SourceTable& table) {
  if (table.rows.empty()) throw ImportError("文件中没有数据");
}

ImportSource readCsv(std::string_view bytes) {
  // UTF-8 and GB18030 text normally has no zero bytes, but UTF-16 has one in every ASCII
  // character, so a byte order mark lifts the test.
  if (bytes.find('\0') != std::string_view::npos && !startsWith(bytes, "\xFF\xFE") &&
      !startsWith(bytes, "\xFE\xFF")) {
    throw ImportError("无法读取：文件既不是 xlsx 工作簿也不是 CSV 文本");
  }
  auto decoded = decodeText(bytes);
  if (!decoded) throw ImportError("无法识别文件的文字编码（可用 UTF-8 或 GB18030）");
  ImportSource source;
  source.kind = SourceKind::csv;
  source.encoding = encodingName(decoded->encoding);
  source.separator = detectSeparator(decoded->utf8);
  source.table = parseCsv(decoded->utf8, source.separator);
  checkNotEmpty(source.table);
  return source;
}

}  // namespace

ImportSource readImportBytes(std::string bytes, std::optional<int> sheet) {
  if (bytes.empty()) throw ImportError("文件是空的");
  if (bytes.size() > kMaxFileBytes) throw ImportError("文件过大：超过 256 MB");
  // Tested before the CSV fallback, which could only report such a file as unreadable text.
  if (startsWith(bytes, kCompoundMagic)) {
    if (holdsEncryptedPackage(bytes)) {
      throw ImportError("文件受密码保护：请在 Excel 中取消密码后另存为 .xlsx 再导入");
    }
    throw ImportError("不支持旧版 Excel（.xls）文件：请在 Excel 中另存为 .xlsx 或 CSV 再导入");
  }
  if (!startsWith(bytes, kZipMagic) && !startsWith(bytes, kEmptyZipMagic)) {
    return readCsv(bytes);
  }
  // bytes is moved from here and must not be read again below.
  XlsxWorkbook workbook(std::move(bytes));
  ImportSource source;
  source.kind = SourceKind::xlsx;
  for (const auto& s : workbook.sheets()) source.sheetNames.push_back(s.name);
  const int index = sheet.value_or(0);
  // index is zero-based, while the message counts from 1. The check comes before the casts to
  // size_t below, where a negative index would become huge.
  if (index < 0 || index >= static_cast<int>(source.sheetNames.size())) {
    throw ImportError("没有第 " + std::to_string(index + 1) + " 个工作表（工作簿有 " +
                      std::to_string(source.sheetNames.size()) + " 个）");
  }
  source.sheetIndex = index;
  source.table = workbook.readSheet(static_cast<std::size_t>(index));
  if (source.table.rows.empty()) {
    throw ImportError("工作表“" + source.sheetNames[static_cast<std::size_t>(index)] + "”是空的");
  }
  return source;
}

ImportSource readImportFile(const std::string& utf8Path, std::optional<int> sheet) {
  const auto path = storage::pathFromUtf8(utf8Path);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw ImportError("找不到文件");
  if (std::filesystem::is_directory(path, ec)) throw ImportError("无法读取：这是一个文件夹");
  const auto size = std::filesystem::file_size(path, ec);
  // ec belongs to file_size, which clears it on success; an error in exists has already been
  // reported as a missing file.
  if (ec) throw ImportError("无法读取文件：" + ec.message());
  // Checked before reading, so that an oversized file is not loaded first.
  if (size > kMaxFileBytes) throw ImportError("文件过大：超过 256 MB");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ImportError("无法打开文件");
  std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) throw ImportError("读取文件时出错");
  return readImportBytes(std::move(bytes), sheet);
}

}  // namespace boxvane::import
