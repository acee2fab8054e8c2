#pragma once
// JSON text written piece by piece to a stream, byte for byte as Json::dump
// writes the same value (same indent, escapes, number forms and treatment of
// text that is not valid UTF-8), so that a large document never has to exist
// whole as a tree or a string.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "model/json.h"

namespace boxvane {

class JsonStreamWriter {
 public:
  // indent < 0: compact, as dump(); otherwise that many spaces per level.
  JsonStreamWriter(std::ostream& out, int indent,
                   Json::error_handler_t badUtf8 = Json::error_handler_t::strict);

  void beginObject();
  void beginArray();
  // Closes the innermost open object or array.
  void end();
  // The next member's key, inside an object.
  void key(std::string_view name);

  void string(std::string_view text);
  void integer(std::int64_t value);
  void real(double value);
  // Any value, written whole at its place (a small nested record).
  void value(const Json& value);

 private:
  struct Level {
    bool object = false;
    bool empty = true;
  };
  void beforeValue();
  void newLine(std::size_t depth);
  void writeEscaped(std::string_view text);

  std::ostream& out_;
  int indent_;
  Json::error_handler_t badUtf8_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
  std::string scratch_;
  std::vector<char> piece_;
};

}  // namespace boxvane
