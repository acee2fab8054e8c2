#pragma once
// The command's arguments from the wide form Windows hands a program: the
// UTF-16 command line is the only one that keeps names outside the ANSI code
// page (a job file called "装箱 任务.json").

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace boxvane::cli {

struct Utf8Arguments {
  std::vector<std::string> values;  // without the program path
  // 1-based position of the first argument that is not valid UTF-16 (an
  // unpaired surrogate), 0 when every one converted.
  std::size_t unconvertible = 0;
};

// `argv` is the split command line, program path first.
Utf8Arguments utf8Arguments(std::span<const std::u16string_view> argv);

}  // namespace boxvane::cli
