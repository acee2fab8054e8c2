#pragma once
// What the store has to tell the user about its files: those start-up could
// not read, and saves that failed. The shell shows them (a snack bar, or a
// banner when several files are concerned at once) and offers "重试" for a
// failed save.

#include <string>
#include <string_view>
#include <vector>

#include "storage/file_trouble.h"

namespace boxvane::store {

inline constexpr std::string_view kSaveFailedPrefix = "保存失败：";

struct StoreNotice {
  enum class Kind { unreadableFiles, saveFailed };
  Kind kind = Kind::saveFailed;
  std::vector<std::string> lines;  // one text per file concerned
  std::string file;                // saveFailed: the file to retry
  bool operator==(const StoreNotice&) const = default;
};

// "货物库文件", "设置文件", ... for a file of the data folder.
std::string_view fileLabel(std::string_view file);

// "货物库文件无法读取，原文件已另存为 boxes.json.unreadable-20261220-101500",
// or "货物库文件无法读取，本次不会覆盖它" when no copy could be kept.
std::string unreadableFileText(const storage::FileTrouble& trouble);

// "保存失败：" + the reason.
std::string saveFailedText(std::string_view reason);

}  // namespace boxvane::store
