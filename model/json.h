#pragma once
// JSON value type used by every record form, and the error a decode reports.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace boxvane {

// Ordered objects: keys are written in the order they were inserted.
using Json = nlohmann::ordered_json;

// Thrown when a value has the wrong JSON type (or an integer does not fit its
// field). The message names the key, for example "rules[2].allow: expected a boolean".
class DecodeError : public std::runtime_error {
 public:
  explicit DecodeError(const std::string& what) : std::runtime_error(what) {}
};

namespace json {

// Tolerant readers over one object: a missing key (or JSON null) gives the
// default; a value of the wrong type throws DecodeError naming the key.
const Json& requireObject(const Json& value, std::string_view what);
std::string readString(const Json& obj, std::string_view key, std::string_view fallback);
double readReal(const Json& obj, std::string_view key, double fallback);
bool readBool(const Json& obj, std::string_view key, bool fallback);
int readInt(const Json& obj, std::string_view key, int fallback);
std::int64_t readInt64(const Json& obj, std::string_view key, std::int64_t fallback);
std::uint32_t readArgb(const Json& obj, std::string_view key, std::uint32_t fallback);
// Present key with a value, or nullptr when missing or null.
const Json* find(const Json& obj, std::string_view key);

// Writes a real field so that it always reads back as a floating-point
// number (600.0, never 600).
inline Json real(double v) { return Json(v); }

// Prefixes the key path of a DecodeError thrown while decoding a nested value.
[[noreturn]] void rethrowNested(const DecodeError& inner, std::string_view outerKey);

}  // namespace json
}  // namespace boxvane
