#pragma once
// Local calendar date-time with microseconds, and its ISO 8601 text.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace boxvane {

struct LocalDateTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;
  int second = 0;
  int microsecond = 0;  // 0..999999

  auto operator<=>(const LocalDateTime&) const = default;

  // "2026-03-07T09:15:05.123" or, when the microseconds are not whole
  // milliseconds, "2026-03-07T09:15:05.123456". No zone suffix.
  std::string toIso() const;

  // Reads the forms toIso writes, plus "YYYY-MM-DD", a space instead of "T",
  // no fraction or 1 to 6 fraction digits, and a trailing "Z" or zone offset
  // (ignored). Returns nothing for text that is not a valid date-time.
  static std::optional<LocalDateTime> parseIso(std::string_view text);
};

// The local calendar time of an instant given in microseconds since the Unix
// epoch (instants before the epoch included). A leap second shows as :59.
LocalDateTime localDateTimeFromEpochMicros(std::int64_t epochMicros);

}  // namespace boxvane
