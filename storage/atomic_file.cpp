#include "storage/atomic_file.h"

#include <atomic>
#include <cctype>
#include <system_error>

#include "storage/file_io.h"
#include "storage/utf8.h"

namespace boxvane::storage {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tmp-";
// Deeper chains than this are loops; the system gives up at about the same depth.
constexpr int kMaxLinkDepth = 40;

// Unique within the process and across processes sharing the folder.
fs::path temporaryPathFor(const fs::path& target) {
  static std::atomic<unsigned> sequence{0};
  std::string name = "." + utf8FromPath(target.filename()) + std::string(kTemporaryMark) +
                     std::to_string(file_io::processId()) + "-" + std::to_string(++sequence);
  return target.parent_path() / pathFromUtf8(name);
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Writes the temporary file and renames it onto `target`; `model` is the
// file whose permission bits the new one takes, when there is one.
std::optional<std::string> writeAndRename(const fs::path& target, std::string_view bytes,
                                          const DiskFaults* faults,
                                          std::optional<fs::perms> model) {
  const fs::path temporary = temporaryPathFor(target);
  if (auto failure = file_io::writeNewFile(temporary, bytes, faults, target)) return failure;
  std::error_code ec;
  if (model) fs::permissions(temporary, *model, fs::perm_options::replace, ec);
  if (auto failure = file_io::replaceWith(temporary, target)) {
    fs::remove(temporary, ec);
    return failure;
  }
  file_io::syncFolder(target.parent_path());
  return std::nullopt;
}

}  // namespace

fs::path writeTargetOf(const fs::path& target) {
  fs::path current = target;
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) return current;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current;
}

std::optional<std::string> replaceFile(const fs::path& target, std::string_view bytes,
                                       const DiskFaults* faults) {
  // Renaming over a link would put a plain file in its place and leave the
  // file it names behind unchanged.
  const fs::path file = writeTargetOf(target);
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  std::optional<fs::perms> model;
  if (!ec && fs::exists(status)) model = status.permissions();
  return writeAndRename(file, bytes, faults, model);
}

std::optional<std::string> createFile(const fs::path& target, std::string_view bytes,
                                      const DiskFaults* faults) {
  return writeAndRename(target, bytes, faults, std::nullopt);
}

bool isTemporaryFileName(std::string_view name) {
  if (name.size() < 2 || name.front() != '.') return false;
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark < 2) return false;
  const std::string_view numbers = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return false;
  return allDigits(numbers.substr(0, dash)) && allDigits(numbers.substr(dash + 1));
}

void removeLeftoverTemporaryFiles(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = utf8FromPath(it->path().filename());
    std::error_code typeError;
    if (isTemporaryFileName(name) && it->is_regular_file(typeError)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace boxvane::storage
