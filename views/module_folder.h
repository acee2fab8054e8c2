#pragma once
// The folder of the loaded module (the app library, or a program that links
// the views in) whose code calls this: files shipped beside the library are
// found from there, wherever the program was started.

#include <filesystem>

namespace boxvane::views {

// Empty when the system cannot tell.
std::filesystem::path thisModuleFolder();

}  // namespace boxvane::views
