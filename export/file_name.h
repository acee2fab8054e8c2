#pragma once
// Export file names: prefix, local date and time, extension, e.g.
// 装箱单_20260307_091505.csv.

#include <string>
#include <string_view>

#include "model/date_time.h"

namespace boxvane::exports {

// From the clock in force, read once.
std::string exportFileName(std::string_view prefix, std::string_view extension);

// The year is written with its own digits (no padding); the other parts with
// two digits.
std::string exportFileName(std::string_view prefix, std::string_view extension,
                           const LocalDateTime& at);

}  // namespace boxvane::exports
