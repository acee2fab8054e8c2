#include "export/windows_command_line.h"

namespace boxvane::exports {
namespace {

void appendQuoted(std::string& out, const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
    out += argument;
    return;
  }
  // Backslashes are literal except before a quote: there each one is doubled
  // and the quote itself escaped, and the closing quote gets the same rule.
  out += '"';
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
}

}  // namespace

std::string windowsCommandLine(const std::vector<std::string>& arguments) {
  std::string out;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) out += ' ';
    appendQuoted(out, arguments[i]);
  }
  return out;
}

}  // namespace boxvane::exports
