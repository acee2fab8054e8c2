#pragma once
// Reading a JSON text into a value, and the plain description of a failure
// the JSON library reports, so that none of its internal tags ("[json.
// exception...]") reaches a user.

#include <cstddef>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "model/json.h"

namespace boxvane::json {

// The value of `text`. Throws DecodeError: "<what>: invalid JSON: <reason>"
// for a syntax error, and "<key path>: number out of range" (for example
// "options.marginMm: number out of range") for a number beyond the range of
// a double, which the library would otherwise only report by its position.
Json parseText(std::string_view text, std::string_view what);

// Where a value sits in its parent: under `key` of an object, or at `index`
// of an array.
struct PathStep {
  std::string_view key;
  std::size_t index = 0;
  bool inArray = false;
};

// Called for every object as soon as it is read whole, with the steps from
// the root down to it; it may replace the object with a lighter stand-in,
// so that a large text never has to be held as one whole value.
using ClosedObject = std::function<void(Json& object, std::span<const PathStep> path)>;

// parseText, handing each object to `onClose` as it closes.
Json parseText(std::string_view text, std::string_view what, const ClosedObject& onClose);

// e.what() without the JSON library's "[json.exception.<kind>.<id>] " tag.
std::string plainMessage(const std::exception& e);

}  // namespace boxvane::json
