#pragma once
// The text of a CSV file as UTF-8, whatever Excel saved it as: UTF-8 with or
// without a byte-order mark, UTF-16 ("Unicode text", which has a mark), or
// GB18030 (what Chinese Excel writes for "CSV" without a mark).

#include <optional>
#include <string>
#include <string_view>

namespace boxvane::import {

enum class TextEncoding { utf8, utf8WithMark, utf16le, utf16be, gb18030 };

struct DecodedText {
  std::string utf8;
  TextEncoding encoding = TextEncoding::utf8;
};

// Nothing when the bytes are none of these (or a UTF-16 text is broken).
std::optional<DecodedText> decodeText(std::string_view bytes);

// GB18030 (a superset of GBK and GB2312) to UTF-8; nothing on a byte
// sequence that is not GB18030. Uses the platform's converter.
std::optional<std::string> gb18030ToUtf8(std::string_view bytes);

}  // namespace boxvane::import
