/*
 * Turns a bare file name into a path inside the data folder and reads or replaces whole files
 * there. Names are vetted before resolve() runs, and resolve() may create the folder, so even a
 * read can leave a new empty directory behind. Reads start at readBytes and gain a check per
 * layer: raw bytes, then valid UTF-8, then a JSON object. Writes meet in writeWith, which turns
 * early failures into a WriteResult and leaves the replacement itself to a callback.
 */
#include "storage/files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "storage/atomic_file.h"
#include "storage/base_folder.h"
#include "storage/utf8.h"

namespace boxvane::storage {
namespace {

namespace fs = std::filesystem;

// For the description "x", message becomes "写入失败：x" and reason stays "x"; ok and path keep their
// defaults.
WriteResult failed(std::string_view description) {
  WriteResult result;
  result.message = std::string(kWriteFailedPrefix) + std::string(description);
  result.reason = std::string(description);
  return result;
}

}  // namespace

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // The colon is refused because Windows reads "C:x" as a drive and "a:b" as a stream of file
    // "a"; a NUL would cut the name short in C-string calls. The rule is the same on every
    // platform.
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  }
  return true;
}

DataFolder::DataFolder(AppPlatform platform, std::shared_ptr<const Environment> environment,
                       std::shared_ptr<const DiskFaults> faults)
    : platform_(platform), environment_(std::move(environment)), faults_(std::move(faults)) {}

DataFolder DataFolder::forThisProcess() { return DataFolder(hostPlatform(), processEnvironment()); }

DataFolder::Resolved DataFolder::resolve() const {
  if (platform_ == AppPlatform::web) return {std::nullopt, std::string(kWebStorageUnavailable)};
  const auto base = resolveBaseFolder(platform_, *environment_);
  if (!base) return {std::nullopt, "无法确定数据目录"};
  const fs::path folder = pathFromUtf8(*base) / pathFromUtf8(kDataFolderName);
  std::error_code ec;
  // An error from this first test is not reported: it just counts as "no directory", and
  // create_directories then sets ec afresh.
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) return {std::nullopt, ec.message() + " (" + utf8FromPath(folder) + ")"};
    // A clear ec is not taken as proof of a directory. If something else stands at the path, the
    // text comes from ENOTDIR, since ec may hold no error to describe.
    if (!fs::is_directory(folder, ec)) {
      return {std::nullopt,
              std::generic_category().message(ENOTDIR) + " (" + utf8FromPath(folder) + ")"};
    }
  }
  return {utf8FromPath(folder), {}};
}

std::optional<std::string> DataFolder::dataFolderPath() const { return resolve().path; }

// Joins the same two parts as resolve(), so a change of layout must be made in both or the path
// shown will differ from the one used.
std::string DataFolder::dataFolderDisplayPath() const {
  const auto base = resolveBaseFolder(platform_, *environment_);
  if (!base) return {};
  return utf8FromPath(pathFromUtf8(*base) / pathFromUtf8(kDataFolderName));
}

std::optional<std::string> DataFolder::fileInFolder(std::string_view name) const {
  if (!isPlainFileName(name)) return std::nullopt;
  const auto folder = dataFolderPath();
  if (!folder) return std::nullopt;
  return utf8FromPath(pathFromUtf8(*folder) / pathFromUtf8(name));
}

std::optional<std::string> DataFolder::readBytes(const fs::path& path, bool& missing) const {
  missing = false;
  std::error_code ec;
  const auto status = fs::status(path, ec);
  // Tested before ec, because the library may set ec for a missing file as well; the other order
  // would report it as unreadable.
  if (status.type() == fs::file_type::not_found) {
    missing = true;
    return std::nullopt;
  }
  // Only regular files are opened: a directory may open yet give no content, and opening a pipe
  // could block.
  if (ec || !fs::is_regular_file(status)) return std::nullopt;
  if (faults_ && faults_->readDenied(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

FileRead DataFolder::readFile(std::string_view name) const {
  const auto file = fileInFolder(name);
  // A refused name and an unavailable folder both read as missing, the default status of FileRead.
  if (!file) return {};
  bool missing = false;
  std::optional<std::string> bytes = readBytes(pathFromUtf8(*file), missing);
  // Must come before the test of bytes, which is empty for a missing file too.
  if (missing) return {};
  if (!bytes) return {ReadStatus::unreadable, {}, false};
  if (!isValidUtf8(*bytes)) return {ReadStatus::unreadable, {}, true};
  return {ReadStatus::ok, std::move(*bytes), true};
}

// An existing empty file gives an empty string; missing and unreadable files both give nothing.
std::optional<std::string> DataFolder::readText(std::string_view name) const {
  FileRead read = readFile(name);
  if (read.status != ReadStatus::ok) return std::nullopt;
  return std::move(read.text);
}

std::optional<Json> DataFolder::readJsonObject(std::string_view name) const {
  const auto text = readText(name);
  if (!text || text->empty()) return std::nullopt;
  Json value = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return std::nullopt;  // a parse failure is "discarded"
  return value;
}

WriteResult DataFolder::writeText(std::string_view name, std::string_view text) const {
  return writeBytes(name, text);
}

// The content is not checked here, so bytes that are not UTF-8 can be written but readFile will
// call them unreadable. Capturing by reference holds because writeWith runs the callback before it
// returns.
WriteResult DataFolder::writeBytes(std::string_view name, std::string_view bytes) const {
  return writeWith(name, [&](const fs::path& target) {
    return replaceFile(target, bytes, faults_.get());
  });
}

WriteResult DataFolder::writeStreamed(std::string_view name,
                                      const std::function<void(std::ostream&)>& write) const {
  return writeWith(name, [&](const fs::path& target) {
    return replaceFileStreamed(target, write, faults_.get());
  });
}

WriteResult DataFolder::writeWith(
    std::string_view name,
    const std::function<std::optional<std::string>(const fs::path&)>& replace) const {
  // Answered ahead of resolve(), whose same text would pass through failed() and gain the prefix;
  // here message is the bare sentence and reason stays empty.
  if (platform_ == AppPlatform::web) {
    WriteResult result;
    result.message = std::string(kWebStorageUnavailable);
    return result;
  }
  // Checked before resolve(), so a bad name does not create the folder.
  if (!isPlainFileName(name)) return failed("无效的文件名 " + std::string(name));
  const Resolved folder = resolve();
  if (!folder.path) return failed(folder.failure);
  const fs::path target = pathFromUtf8(*folder.path) / pathFromUtf8(name);
  if (auto failure = replace(target)) return failed(*failure);
  WriteResult result;
  result.ok = true;
  result.path = utf8FromPath(target);
  return result;
}

}  // namespace boxvane::storage

namespace boxvane::storage {

void DataFolder::removeLeftoverTemporaryFiles() const {
  // The storage:: qualifier picks the free function; without it the name would find this member,
  // which takes no argument.
  if (const auto folder = dataFolderPath()) storage::removeLeftoverTemporaryFiles(pathFromUtf8(*folder));
}

}  // namespace boxvane::storage
