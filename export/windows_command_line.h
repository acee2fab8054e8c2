#pragma once
// Arguments joined into one Windows command line so that the receiving
// program's CommandLineToArgvW-style parsing gives back exactly the same
// arguments.

#include <string>
#include <vector>

namespace boxvane::exports {

std::string windowsCommandLine(const std::vector<std::string>& arguments);

}  // namespace boxvane::exports
