#pragma once
// Strict UTF-16 to UTF-8: an unpaired surrogate makes the text unconvertible
// rather than being replaced, as WideCharToMultiByte does when asked to
// reject invalid characters.

#include <optional>
#include <string>
#include <string_view>

namespace boxvane::runner {

std::optional<std::string> utf16ToUtf8(std::u16string_view text);

}  // namespace boxvane::runner
