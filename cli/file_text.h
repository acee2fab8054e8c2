#pragma once
// Whole-file reads and writes for the command, failing with a CliFailure
// that names the file.

#include <functional>
#include <iosfwd>
#include <string>

namespace boxvane::cli {

// The whole file at a UTF-8 path.
std::string readFileText(const std::string& path);
// Everything left on the stream.
std::string readStreamText(std::istream& in, const std::string& name);
// Replaces the file at a UTF-8 path with text.
void writeFileText(const std::string& path, const std::string& text);
// The same with text made as it is written, onto the stream `write` is given.
void writeFileStreamed(const std::string& path, const std::function<void(std::ostream&)>& write);

}  // namespace boxvane::cli
