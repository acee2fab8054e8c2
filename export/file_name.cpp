/*
 * Joins prefix, local time and extension into an export's file name.
 */
#include "export/file_name.h"

#include "model/clock.h"

namespace boxvane::exports {
namespace {

// Pads 7 to 07 and leaves 12 alone; a value above 99 would break the fixed width.
void appendTwoDigits(std::string& out, int value) {
  if (value < 10) out += '0';
  out += std::to_string(value);
}

}  // namespace

std::string exportFileName(std::string_view prefix, std::string_view extension) {
  // One reading supplies both date and time, so midnight cannot fall between them.
  return exportFileName(prefix, extension, currentClock().nowLocal());
}

std::string exportFileName(std::string_view prefix, std::string_view extension,
                           const LocalDateTime& at) {
  std::string name(prefix);
  name += '_';
  name += std::to_string(at.year);
  appendTwoDigits(name, at.month);
  appendTwoDigits(name, at.day);
  name += '_';
  appendTwoDigits(name, at.hour);
  appendTwoDigits(name, at.minute);
  appendTwoDigits(name, at.second);
  name += '.';
  name += extension;
  return name;
}

}  // namespace boxvane::exports
