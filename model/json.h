#pragma once
// JSON value type used by every record form, and the error a decode reports.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// Decodes an object found at path (a key or "key[i]"): a non-object throws
// "<path>: expected an object", and errors inside get the path as prefix.
template <typename Decode>
auto decodeNested(const Json& value, std::string_view path, Decode decode)
    -> decltype(decode(value)) {
  if (!value.is_object()) throw DecodeError(std::string(path) + ": expected an object");
  try {
    return decode(value);
  } catch (const DecodeError& e) {
    rethrowNested(e, path);
  }
}

// A required object under key: missing, null or not an object throws.
template <typename Decode>
auto readRequired(const Json& obj, std::string_view key, Decode decode) -> decltype(decode(obj)) {
  const Json* found = find(obj, key);
  if (found == nullptr) throw DecodeError(std::string(key) + ": missing");
  return decodeNested(*found, key, decode);
}

// Decodes an array of objects known as key; each element is decoded as key[i].
template <typename Decode>
auto decodeObjectArray(const Json& array, std::string_view key, Decode decode)
    -> std::vector<decltype(decode(array))> {
  if (!array.is_array()) throw DecodeError(std::string(key) + ": expected an array");
  std::vector<decltype(decode(array))> out;
  out.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    const std::string path = std::string(key) + "[" + std::to_string(i) + "]";
    out.push_back(decodeNested(array[i], path, decode));
  }
  return out;
}

// The array of objects under key; missing or null gives an empty list.
template <typename Decode>
auto readObjectList(const Json& obj, std::string_view key, Decode decode)
    -> std::vector<decltype(decode(obj))> {
  const Json* found = find(obj, key);
  if (found == nullptr) return {};
  return decodeObjectArray(*found, key, decode);
}

}  // namespace json
}  // namespace boxvane
