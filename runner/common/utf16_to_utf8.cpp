/*
 * Decodes UTF-16 into code points, joining surrogate pairs, and appends each as one to four UTF-8
 * bytes.
 */
#include "runner/common/utf16_to_utf8.h"

#include <cstdint>

namespace boxvane::runner {
namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The lead byte tells the length and each later byte carries six bits: 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t code) {
  auto byte = [&out](uint32_t value) { out.push_back(static_cast<char>(value)); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::optional<std::string> utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // A paired low surrogate is consumed together with its high one below, so one met here stands
    // alone.
    if (isLowSurrogate(unit)) return std::nullopt;
    if (!isHighSurrogate(unit)) {
      appendUtf8(out, unit);
      continue;
    }
    // The end test comes first, so a high surrogate in last place never causes a read past the
    // text.
    if (i + 1 == text.size() || !isLowSurrogate(text[i + 1])) return std::nullopt;
    const char16_t low = text[++i];
    // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600.
    appendUtf8(out, 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
  }
  return out;
}

}  // namespace boxvane::runner
