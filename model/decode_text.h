#pragma once
// A decode failure in the words the window uses: the record readers report
// "<key path>: <problem>" in English for logs and the command line; a file
// the user opens gets the same key path with the problem said in Chinese.

#include <string>
#include <string_view>

namespace boxvane {

// "cargo[1].realLengthMm: expected a number" → "cargo[1].realLengthMm 应为数字".
// A problem it does not know is kept as it is.
std::string decodeProblemText(std::string_view message);

}  // namespace boxvane
