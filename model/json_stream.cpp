#include "model/json_stream.h"

#include <charconv>

namespace boxvane {
namespace {

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates,
// nothing past U+10FFFF. Exactly what Json::dump accepts without its handler.
bool validUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - p) < length) return false;
    if (p[1] < low || p[1] > high) return false;
    for (std::size_t i = 2; i < length; ++i) {
      if (!continuation(p[i])) return false;
    }
    p += length;
  }
  return true;
}

}  // namespace

JsonStreamWriter::JsonStreamWriter(std::ostream& out, int indent, Json::error_handler_t badUtf8)
    : out_(out), indent_(indent), badUtf8_(badUtf8) {}

void JsonStreamWriter::newLine(std::size_t depth) {
  out_.put('\n');
  const std::size_t spaces = depth * static_cast<std::size_t>(indent_);
  static constexpr std::string_view kSpaces = "                                ";
  for (std::size_t left = spaces; left > 0;) {
    const std::size_t n = std::min(left, kSpaces.size());
    out_.write(kSpaces.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
}

void JsonStreamWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) out_.put(',');
  level.empty = false;
  if (indent_ >= 0) newLine(levels_.size());
}

void JsonStreamWriter::beginObject() {
  beforeValue();
  out_.put('{');
  levels_.push_back({.object = true});
}

void JsonStreamWriter::beginArray() {
  beforeValue();
  out_.put('[');
  levels_.push_back({.object = false});
}

void JsonStreamWriter::end() {
  const Level level = levels_.back();
  levels_.pop_back();
  if (!level.empty && indent_ >= 0) newLine(levels_.size());
  out_.put(level.object ? '}' : ']');
}

void JsonStreamWriter::key(std::string_view name) {
  Level& level = levels_.back();
  if (!level.empty) out_.put(',');
  level.empty = false;
  if (indent_ >= 0) newLine(levels_.size());
  writeEscaped(name);
  if (indent_ >= 0) {
    out_.write(": ", 2);
  } else {
    out_.put(':');
  }
  afterKey_ = true;
}

void JsonStreamWriter::string(std::string_view text) {
  beforeValue();
  writeEscaped(text);
}

void JsonStreamWriter::integer(std::int64_t value) {
  beforeValue();
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out_.write(buffer, result.ptr - buffer);
}

void JsonStreamWriter::real(double value) {
  beforeValue();
  // The library's own shortest form, so that 600 stays "600.0".
  scratch_ = Json(value).dump();
  out_.write(scratch_.data(), static_cast<std::streamsize>(scratch_.size()));
}

void JsonStreamWriter::value(const Json& value) {
  beforeValue();
  scratch_ = value.dump(indent_, ' ', false, badUtf8_);
  if (indent_ < 0 || levels_.empty()) {
    out_.write(scratch_.data(), static_cast<std::streamsize>(scratch_.size()));
    return;
  }
  // A value dumped alone starts at depth 0; strings hold no raw line ends,
  // so each line end starts a line that is to be indented deeper.
  std::size_t from = 0;
  for (std::size_t at = scratch_.find('\n'); at != std::string::npos;
       at = scratch_.find('\n', from)) {
    out_.write(scratch_.data() + from, static_cast<std::streamsize>(at - from));
    newLine(levels_.size());
    // newLine wrote the line end and this depth's spaces; the dumped line's
    // own spaces follow.
    from = at + 1;
  }
  out_.write(scratch_.data() + from, static_cast<std::streamsize>(scratch_.size() - from));
}

void JsonStreamWriter::writeEscaped(std::string_view text) {
  if (!validUtf8(text)) {
    // The library's handling of bad bytes (an error, or its replacement).
    scratch_ = Json(std::string(text)).dump(-1, ' ', false, badUtf8_);
    out_.write(scratch_.data(), static_cast<std::streamsize>(scratch_.size()));
    return;
  }
  // Escaped into a buffer written in large pieces: a name of nothing but
  // quotes would otherwise cost two stream writes a byte.
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  constexpr std::size_t kLongestEscape = 6;
  piece_.resize(kPiece + kLongestEscape + 1);
  char* const piece = piece_.data();
  std::size_t n = 0;
  piece[n++] = '"';
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char byte : text) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 0x20 && c != '"' && c != '\\') {
      piece[n++] = byte;
    } else {
      piece[n++] = '\\';
      switch (c) {
        case '"': piece[n++] = '"'; break;
        case '\\': piece[n++] = '\\'; break;
        case '\b': piece[n++] = 'b'; break;
        case '\t': piece[n++] = 't'; break;
        case '\n': piece[n++] = 'n'; break;
        case '\f': piece[n++] = 'f'; break;
        case '\r': piece[n++] = 'r'; break;
        default:
          piece[n++] = 'u';
          piece[n++] = '0';
          piece[n++] = '0';
          piece[n++] = kHex[c >> 4];
          piece[n++] = kHex[c & 0xF];
          break;
      }
    }
    if (n >= kPiece) {
      out_.write(piece, static_cast<std::streamsize>(n));
      n = 0;
    }
  }
  piece[n++] = '"';
  out_.write(piece, static_cast<std::streamsize>(n));
}

}  // namespace boxvane
