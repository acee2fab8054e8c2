#pragma once
// Files the user names in a file dialog (a job file, a plan file), wherever
// they are: read whole with a size limit, written like the data folder's
// files (temporary file beside the target, flushed, synced, renamed over
// it), so a failed save leaves an earlier file whole. Problems are said in
// Chinese, for the window.

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/files.h"

namespace boxvane::storage {

struct UserFileRead {
  bool ok = false;
  std::string text;     // when ok: valid UTF-8
  std::string problem;  // when not ok: "找不到文件", "文件过大（超过 64 MB）", ...
};

UserFileRead readUserFile(const std::string& utf8Path, std::uintmax_t mostBytes);

// The data folder's WriteResult: "写入失败：<reason>" when it fails.
WriteResult writeUserFile(const std::string& utf8Path, std::string_view text);

// The file's name without its folder, for messages and titles.
std::string fileNameOf(const std::string& utf8Path);

}  // namespace boxvane::storage
