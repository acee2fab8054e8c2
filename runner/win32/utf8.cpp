/*
 * Both conversions call the system twice, once to measure and once to fill a string of that size.
 * Lengths are passed explicitly, so no terminator is counted.
 */
#include "runner/win32/utf8.h"

#include <windows.h>

namespace boxvane::runner {

std::optional<std::string> wideToUtf8(std::u16string_view text) {
  // The system call returns 0 for zero-length input, which would look like a failure below.
  if (text.empty()) return std::string();
  // UTF-16 is wchar_t's encoding on Windows.
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  const int units = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, units, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::nullopt;
  std::string utf8(static_cast<size_t>(length), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, units, utf8.data(), length,
                          nullptr, nullptr) != length) {
    return std::nullopt;
  }
  return utf8;
}

std::wstring utf8ToWide(std::string_view text) {
  if (text.empty()) return {};
  const int bytes = static_cast<int>(text.size());
  // Without the strict flag, malformed bytes are replaced instead of failing the call, unlike in
  // wideToUtf8.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, wide.data(), length);
  return wide;
}

}  // namespace boxvane::runner
