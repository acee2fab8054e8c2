#pragma once
// The program's own arguments, as the app receives them.

#include <string>
#include <vector>

namespace boxvane::runner {

// GetCommandLineW split by CommandLineToArgvW, without the program path, each
// in UTF-8 (an unconvertible one as an empty string); empty when the split
// fails.
std::vector<std::string> commandLineArguments();

}  // namespace boxvane::runner
