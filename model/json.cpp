/*
 * Reads typed fields out of JSON objects, with find as the common first step that decides between
 * the fallback and a type check. The integer readers share one template and differ only in their
 * type and bounds. Errors start with just the local key; as they pass outward through nested
 * decodes, rethrowNested puts each outer key in front until the full path stands.
 */
#include "model/json.h"

#include <limits>

namespace boxvane::json {
namespace {

[[noreturn]] void fail(std::string_view key, std::string_view problem) {
  throw DecodeError(std::string(key) + ": " + std::string(problem));
}

// Reads a JSON integer into [lo, hi]; floats such as 2.0 are not integers here.
template <typename T>
T readIntegral(const Json& obj, std::string_view key, T fallback, std::int64_t lo,
               std::uint64_t hi) {
  const Json* v = find(obj, key);
  if (v == nullptr) return fallback;
  // Tested first because is_number_integer also holds for unsigned values, and one above the int64
  // maximum would not survive the signed read below. The lower bound needs no test here, since no
  // caller passes one above 0.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    if (u > hi) fail(key, "integer out of range");
    return static_cast<T>(u);
  }
  if (v->is_number_integer()) {
    const auto s = v->get<std::int64_t>();
    // The s >= 0 test guards the cast: -5 as uint64 would be 18446744073709551611 and look too
    // large. For readArgb, whose lower bound is 0, -1 fails the first test.
    if (s < lo || (s >= 0 && static_cast<std::uint64_t>(s) > hi)) fail(key, "integer out of range");
    return static_cast<T>(s);
  }
  fail(key, "expected an integer");
}

}  // namespace

const Json& requireObject(const Json& value, std::string_view what) {
  if (!value.is_object()) fail(what, "expected an object");
  return value;
}

const Json* find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  // A null counts as absent, so it yields the fallback and never a type error. The pointer
  // returned below points into obj and lasts only as long as that element does.
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

std::string readString(const Json& obj, std::string_view key, std::string_view fallback) {
  const Json* v = find(obj, key);
  if (v == nullptr) return std::string(fallback);
  if (!v->is_string()) fail(key, "expected a string");
  return v->get<std::string>();
}

double readReal(const Json& obj, std::string_view key, double fallback) {
  const Json* v = find(obj, key);
  if (v == nullptr) return fallback;
  // Integers are numbers too, so 600 is accepted and read as 600.0.
  if (!v->is_number()) fail(key, "expected a number");
  return v->get<double>();
}

bool readBool(const Json& obj, std::string_view key, bool fallback) {
  const Json* v = find(obj, key);
  if (v == nullptr) return fallback;
  if (!v->is_boolean()) fail(key, "expected a boolean");
  return v->get<bool>();
}

int readInt(const Json& obj, std::string_view key, int fallback) {
  return readIntegral<int>(obj, key, fallback, std::numeric_limits<int>::min(),
                           static_cast<std::uint64_t>(std::numeric_limits<int>::max()));
}

std::int64_t readInt64(const Json& obj, std::string_view key, std::int64_t fallback) {
  return readIntegral<std::int64_t>(
      obj, key, fallback, std::numeric_limits<std::int64_t>::min(),
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
}

std::uint32_t readArgb(const Json& obj, std::string_view key, std::uint32_t fallback) {
  return readIntegral<std::uint32_t>(obj, key, fallback, 0,
                                     std::numeric_limits<std::uint32_t>::max());
}

void rethrowNested(const DecodeError& inner, std::string_view outerKey) {
  const std::string_view message = inner.what();
  // An index path ("[2].allow: ...") attaches without a dot.
  const char* joiner = (!message.empty() && message.front() == '[') ? "" : ".";
  // With outer key "cargo[1]", "realLengthMm: expected a number" becomes "cargo[1].realLengthMm:
  // expected a number"; with "rules", "[2].allow: ..." becomes "rules[2].allow: ...".
  throw DecodeError(std::string(outerKey) + joiner + std::string(message));
}

}  // namespace boxvane::json
