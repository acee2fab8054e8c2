// GB18030 to UTF-8 through the C library's iconv.

#include <cerrno>
#include <iconv.h>

#include "import/text_encoding.h"
#include "storage/utf8.h"

namespace boxvane::import {

std::optional<std::string> gb18030ToUtf8(std::string_view bytes) {
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.resize(bytes.size() * 2 + 16);
  // iconv's interface takes non-const input; it does not write through it.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  std::size_t written = 0;
  bool ok = true;
  while (inLeft > 0) {
    char* outPtr = out.data() + written;
    std::size_t outLeft = out.size() - written;
    const std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    written = out.size() - outLeft;
    if (r != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    ok = false;  // EILSEQ or a truncated sequence (EINVAL)
    break;
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  out.resize(written);
  // Belt and braces: what comes out must be UTF-8 the rest of the program takes.
  if (!storage::isValidUtf8(out)) return std::nullopt;
  return out;
}

}  // namespace boxvane::import
