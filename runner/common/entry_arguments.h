#pragma once
// The arguments handed to the app: the command line's entries after the
// program path, each as UTF-8; one that cannot be converted is passed on as
// an empty string so that the others keep their positions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boxvane::runner {

using Utf16Converter = std::optional<std::string> (*)(std::u16string_view);

// `argv` is the split command line, program path first; empty when the
// split failed.
std::vector<std::string> entryArguments(const std::vector<std::u16string_view>& argv,
                                        Utf16Converter convert);

}  // namespace boxvane::runner
