/*
 * Runs each entry after the first through the caller's converter; starting at 1 also makes an
 * empty `argv` give an empty result.
 */
#include "runner/common/entry_arguments.h"

namespace boxvane::runner {

std::vector<std::string> entryArguments(const std::vector<std::u16string_view>& argv,
                                        Utf16Converter convert) {
  std::vector<std::string> arguments;
  for (size_t i = 1; i < argv.size(); ++i) {
    arguments.push_back(convert(argv[i]).value_or(std::string()));
  }
  return arguments;
}

}  // namespace boxvane::runner
