/*
 * Looks for a name that no entry in the data folder has yet, trying the plain name first and then
 * numbered ones.
 */
#include "export/free_name.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace boxvane::exports {
namespace {

std::filesystem::path fromUtf8(const std::string& text) {
  // Going through char8_t makes the path read the bytes as UTF-8 and not in the system's narrow
  // encoding, which on Windows may not cover Chinese names.
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

bool taken(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  const bool exists = std::filesystem::exists(folder / fromUtf8(name), error);
  // An unreadable entry counts as taken: better a new name than a clobbered file.
  return exists || error;
}

}  // namespace

std::string freeName(const storage::DataFolder& folder, const std::string& name) {
  const std::optional<std::string> folderPath = folder.dataFolderPath();
  if (!folderPath) return name;
  const std::filesystem::path base = fromUtf8(*folderPath);
  if (!taken(base, name)) return name;

  // The extension keeps its dot: a_1.csv splits into a_1 and .csv, so the first candidate is
  // a_1_2.csv.
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
  for (int n = 2; n < 1000; ++n) {
    std::string candidate = stem + "_" + std::to_string(n) + extension;
    if (!taken(base, candidate)) return candidate;
  }
  return name;
}

}  // namespace boxvane::exports
