/*
 * Turns raw bytes into UTF-8 by tests in a fixed order: a byte-order mark decides first, then a
 * UTF-8 validity check, and GB18030 comes last. Once a mark has matched, a broken body gives
 * nothing; it does not fall through to the next encoding. The mark is cut off before the text is
 * returned.
 */
#include "import/text_encoding.h"

#include <cstdint>

#include "storage/utf8.h"

namespace boxvane::import {
namespace {

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::optional<std::string> utf16ToUtf8(std::string_view bytes, bool littleEndian) {
  // UTF-16 units take two bytes, so an odd length means a cut-off text.
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(bytes.size());
  auto unitAt = [&](std::size_t i) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return littleEndian ? (a | (b << 8)) : ((a << 8) | b);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    std::uint32_t unit = unitAt(i);
    // A low surrogate with no high one before it. The low half of a proper pair is skipped by the
    // extra step below and never gets here.
    if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return std::nullopt;
      const std::uint32_t low = unitAt(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    appendUtf8(out, unit);
  }
  return out;
}

bool startsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<DecodedText> decodeText(std::string_view bytes) {
  if (startsWith(bytes, "\xEF\xBB\xBF")) {
    const std::string_view rest = bytes.substr(3);
    if (!storage::isValidUtf8(rest)) return std::nullopt;
    return DecodedText{std::string(rest), TextEncoding::utf8WithMark};
  }
  if (startsWith(bytes, "\xFF\xFE") || startsWith(bytes, "\xFE\xFF")) {
    // Both sides are plain char, so the test holds whether char is signed or not.
    const bool little = bytes[0] == '\xFF';
    auto text = utf16ToUtf8(bytes.substr(2), little);
    if (!text) return std::nullopt;
    return DecodedText{std::move(*text), little ? TextEncoding::utf16le : TextEncoding::utf16be};
  }
  // Chinese text in GB18030 is almost never valid UTF-8 as well, so valid
  // UTF-8 is taken as UTF-8.
  if (storage::isValidUtf8(bytes)) return DecodedText{std::string(bytes), TextEncoding::utf8};
  auto text = gb18030ToUtf8(bytes);
  if (!text) return std::nullopt;
  return DecodedText{std::move(*text), TextEncoding::gb18030};
}

}  // namespace boxvane::import
