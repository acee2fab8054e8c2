#pragma once
// Text conversions at the Win32 boundary.

#include <optional>
#include <string>
#include <string_view>

namespace boxvane::runner {

// WideCharToMultiByte to UTF-8, rejecting invalid characters.
std::optional<std::string> wideToUtf8(std::u16string_view text);
std::wstring utf8ToWide(std::string_view text);

}  // namespace boxvane::runner
