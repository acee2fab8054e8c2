#pragma once
// Strict UTF-8 validation and the conversions between UTF-8 text and paths.

#include <filesystem>
#include <string>
#include <string_view>

namespace boxvane::storage {

// True when `bytes` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no truncated sequence.
bool isValidUtf8(std::string_view bytes);

// Paths are built from UTF-8 so that non-ASCII names work on every platform.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);

}  // namespace boxvane::storage
