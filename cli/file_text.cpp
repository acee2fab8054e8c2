/*
 * Reads files and streams whole and writes files by replacing them, throwing a CliFailure with the
 * name when a step fails.
 */
#include "cli/file_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/cli_io.h"
#include "storage/atomic_file.h"

namespace boxvane::cli {
namespace {

std::filesystem::path utf8Path(const std::string& path) {
  // The char8_t string makes the path read its bytes as UTF-8; a plain std::string would be taken
  // in the platform's narrow encoding, which on Windows is often another.
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string systemReason() { return errno != 0 ? std::strerror(errno) : "I/O error"; }

}  // namespace

std::string readFileText(const std::string& path) {
  const auto fsPath = utf8Path(path);
  std::error_code ec;
  // Tested first, since some platforms open a directory without complaint. With ec a missing path
  // gives false instead of throwing, and the open below reports it.
  if (std::filesystem::is_directory(fsPath, ec)) {
    throw CliFailure("cannot read " + path + ": is a directory");
  }
  // Cleared so that systemReason cannot name an error left over from an earlier call.
  errno = 0;
  std::ifstream file(fsPath, std::ios::binary);
  if (!file) throw CliFailure("cannot read " + path + ": " + systemReason());
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) throw CliFailure("cannot read " + path + ": " + systemReason());
  return text.str();
}

std::string readStreamText(std::istream& in, const std::string& name) {
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw CliFailure("cannot read " + name);
  return text;
}

void writeFileText(const std::string& path, const std::string& text) {
  // Beside the target and renamed over it, so a failed write leaves the
  // previous file whole.
  if (const auto failure = storage::replaceFile(utf8Path(path), text)) {
    throw CliFailure("cannot write " + path + ": " + *failure);
  }
}

void writeFileStreamed(const std::string& path, const std::function<void(std::ostream&)>& write) {
  if (const auto failure = storage::replaceFileStreamed(utf8Path(path), write)) {
    throw CliFailure("cannot write " + path + ": " + *failure);
  }
}

}  // namespace boxvane::cli
