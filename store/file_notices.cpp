/*
 * Turns file troubles and failed saves into the texts shown to the user.
 */
#include "store/file_notices.h"

#include <array>
#include <utility>

#include "storage/library_files.h"
#include "storage/utf8.h"
#include "usage/usage_file.h"

namespace boxvane::store {

std::string_view fileLabel(std::string_view file) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLabels{{
      {storage::kBoxesFile, "货物库文件"},
      {storage::kContainersFile, "柜型库文件"},
      {storage::kOptionsFile, "算法选项文件"},
      {storage::kSettingsFile, "设置文件"},
      {usage::kUsageFile, "使用统计文件"},
  }};
  for (const auto& [name, label] : kLabels) {
    if (name == file) return label;
  }
  // An unlisted file is shown by its own name. The view then points into the caller's string and
  // must not outlive it.
  return file;
}

std::string unreadableFileText(const storage::FileTrouble& trouble) {
  std::string text = std::string(fileLabel(trouble.file)) + "无法读取，";
  if (!trouble.copyPath) return text + "本次不会覆盖它";
  // Only the last part of the path is shown. The detour through a path object lets the platform's
  // own separator rules find it.
  const std::string copyName =
      storage::utf8FromPath(storage::pathFromUtf8(*trouble.copyPath).filename());
  return text + "原文件已另存为 " + copyName;
}

std::string saveFailedText(std::string_view reason) {
  return std::string(kSaveFailedPrefix) + std::string(reason);
}

}  // namespace boxvane::store
