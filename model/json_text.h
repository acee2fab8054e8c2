#pragma once
// Reading a JSON text into a value, and the plain description of a failure
// the JSON library reports, so that none of its internal tags ("[json.
// exception...]") reaches a user.

#include <exception>
#include <string>
#include <string_view>

#include "model/json.h"

namespace boxvane::json {

// The value of `text`. Throws DecodeError: "<what>: invalid JSON: <reason>"
// for a syntax error, and "<key path>: number out of range" (for example
// "options.marginMm: number out of range") for a number beyond the range of
// a double, which the library would otherwise only report by its position.
Json parseText(std::string_view text, std::string_view what);

// e.what() without the JSON library's "[json.exception.<kind>.<id>] " tag.
std::string plainMessage(const std::exception& e);

}  // namespace boxvane::json
