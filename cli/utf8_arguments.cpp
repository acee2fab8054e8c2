#include "cli/utf8_arguments.h"

#include "runner/common/utf16_to_utf8.h"

namespace boxvane::cli {

Utf8Arguments utf8Arguments(std::span<const std::u16string_view> argv) {
  Utf8Arguments result;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    auto utf8 = runner::utf16ToUtf8(argv[i]);
    if (!utf8) {
      // Unlike the runner, which passes such an argument on empty, a command
      // says so: an empty file name would only give a puzzling error later.
      if (result.unconvertible == 0) result.unconvertible = i;
      utf8.emplace();
    }
    result.values.push_back(std::move(*utf8));
  }
  return result;
}

}  // namespace boxvane::cli
