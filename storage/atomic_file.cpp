#include "storage/atomic_file.h"

#include <atomic>
#include <cctype>
#include <functional>
#include <ostream>
#include <streambuf>
#include <system_error>
#include <vector>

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

// Puts what it is given into a new file, a buffer at a time.
class NewFileBuffer : public std::streambuf {
 public:
  explicit NewFileBuffer(file_io::NewFile& file) : file_(file), buffer_(kBufferBytes) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return drain() ? 0 : -1; }

 private:
  static constexpr std::size_t kBufferBytes = std::size_t{1} << 20;

  bool drain() {
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return !file_.append(std::string_view(buffer_.data(), size));
  }

  file_io::NewFile& file_;
  std::vector<char> buffer_;
};

// Writes the temporary file with `fill` and renames it onto `target`;
// `model` is the file whose permission bits the new one takes, when there is one.
std::optional<std::string> writeAndRename(
    const fs::path& target, const DiskFaults* faults, std::optional<fs::perms> model,
    const std::function<std::optional<std::string>(file_io::NewFile&)>& fill) {
  const fs::path temporary = temporaryPathFor(target);
  {
    file_io::NewFile file(temporary, faults, target);
    if (auto failure = file.failure()) return failure;
    if (auto failure = fill(file)) return failure;
    if (auto failure = file.finish()) return failure;
  }
  std::error_code ec;
  if (model) fs::permissions(temporary, *model, fs::perm_options::replace, ec);
  if (auto failure = file_io::replaceWith(temporary, target)) {
    fs::remove(temporary, ec);
    return failure;
  }
  file_io::syncFolder(target.parent_path());
  return std::nullopt;
}

std::optional<std::string> writeAndRename(const fs::path& target, std::string_view bytes,
                                          const DiskFaults* faults,
                                          std::optional<fs::perms> model) {
  return writeAndRename(target, faults, model,
                        [&](file_io::NewFile& file) { return file.append(bytes); });
}

// The permission bits of the file a write of `file` replaces, when it exists.
std::optional<fs::perms> permissionsOf(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (!ec && fs::exists(status)) return status.permissions();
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
  return writeAndRename(file, bytes, faults, permissionsOf(file));
}

std::optional<std::string> replaceFileStreamed(const fs::path& target,
                                               const std::function<void(std::ostream&)>& write,
                                               const DiskFaults* faults) {
  const fs::path file = writeTargetOf(target);
  return writeAndRename(file, faults, permissionsOf(file), [&](file_io::NewFile& newFile) {
    NewFileBuffer buffer(newFile);
    std::ostream out(&buffer);
    write(out);
    out.flush();
    // The disk's own failure when it gave one; else the stream's.
    if (newFile.failure()) return newFile.failure();
    if (!out) return std::optional<std::string>("the content could not be written");
    return std::optional<std::string>();
  });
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
