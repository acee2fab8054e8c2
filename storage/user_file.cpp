/*
 * Reads and writes files at paths the user chose, turning each failure into a text to show instead
 * of throwing it on. Reading checks the kind and size of the file before opening it and the
 * encoding after; writing goes through replaceFile.
 */
#include "storage/user_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "storage/atomic_file.h"
#include "storage/utf8.h"

namespace boxvane::storage {
namespace {

namespace fs = std::filesystem;

UserFileRead refused(std::string problem) {
  UserFileRead read;
  read.problem = std::move(problem);
  return read;
}

}  // namespace

UserFileRead readUserFile(const std::string& utf8Path, std::uintmax_t mostBytes) {
  const fs::path path = pathFromUtf8(utf8Path);
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, because a missing file can set ec as well and would then get the general
  // message.
  if (status.type() == fs::file_type::not_found) return refused("找不到文件");
  if (ec) return refused("无法读取文件：" + ec.message());
  if (fs::is_directory(status)) return refused("这是一个文件夹，不是文件");
  if (!fs::is_regular_file(status)) return refused("这不是普通文件");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return refused("无法读取文件：" + ec.message());
  // Checked before any byte is read, so an oversized file is not loaded into memory. A file of
  // exactly mostBytes passes; the message rounds down to whole MB, so a limit of 67108864 shows as
  // 64.
  if (size > mostBytes) {
    return refused("文件过大（超过 " + std::to_string(mostBytes / (1024 * 1024)) + " MB）");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return refused("无法打开文件");
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return refused("读取文件时出错");
  if (!isValidUtf8(bytes)) return refused("文件不是 UTF-8 文本");
  UserFileRead read;
  read.ok = true;
  read.text = std::move(bytes);
  return read;
}

WriteResult writeUserFile(const std::string& utf8Path, std::string_view text) {
  WriteResult result;
  const fs::path target = pathFromUtf8(utf8Path);
  // A path that ends in a separator, such as "plans/", has an empty filename and names no file to
  // write.
  if (utf8Path.empty() || target.filename().empty()) {
    result.reason = "无效的文件名";
  } else if (auto failure = replaceFile(target, text)) {
    result.reason = *failure;
  } else {
    result.ok = true;
    result.path = utf8FromPath(target);
    return result;
  }
  // Reached by both failing branches; success has returned above.
  result.message = std::string(kWriteFailedPrefix) + result.reason;
  return result;
}

std::string fileNameOf(const std::string& utf8Path) {
  return utf8FromPath(pathFromUtf8(utf8Path).filename());
}

}  // namespace boxvane::storage
