// GB18030 to UTF-8 through Windows' code page 54936.

#include <windows.h>

#include "import/text_encoding.h"

namespace boxvane::import {

std::optional<std::string> gb18030ToUtf8(std::string_view bytes) {
  // The API rejects a zero length, which would make empty text look undecodable.
  if (bytes.empty()) return std::string();
  constexpr UINT kGb18030 = 54936;
  // Keeps the lengths within int, including that of the UTF-8 result, which can be longer than the
  // input.
  if (bytes.size() > 0x7FFFFFFF / 4) return std::nullopt;
  const int inLength = static_cast<int>(bytes.size());
  // The first call only measures. MB_ERR_INVALID_CHARS makes bad bytes fail instead of being
  // replaced, so the caller learns that the text is not GB18030.
  const int wideLength =
      MultiByteToWideChar(kGb18030, MB_ERR_INVALID_CHARS, bytes.data(), inLength, nullptr, 0);
  if (wideLength <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  if (MultiByteToWideChar(kGb18030, MB_ERR_INVALID_CHARS, bytes.data(), inLength, wide.data(),
                          wideLength) != wideLength) {
    return std::nullopt;
  }
  const int outLength =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (outLength <= 0) return std::nullopt;
  std::string out(static_cast<std::size_t>(outLength), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, out.data(), outLength, nullptr,
                      nullptr);
  return out;
}

}  // namespace boxvane::import
