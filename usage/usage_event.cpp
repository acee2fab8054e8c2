#include "usage/usage_event.h"

#include <ctime>

namespace boxvane::usage {

UsageEvent::UsageEvent(Fields fields) : f_(std::move(fields)) {
  if (!f_.props.is_object()) f_.props = Json::object();
}

LocalDateTime UsageEvent::atLocal() const { return localTimeFromEpochMs(f_.atEpochMs); }

LocalDateTime localTimeFromEpochMs(std::int64_t epochMs) {
  // Floor division, so instants before the epoch keep a positive fraction.
  std::int64_t seconds = epochMs / 1000;
  std::int64_t millis = epochMs % 1000;
  if (millis < 0) {
    millis += 1000;
    seconds -= 1;
  }
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
#if defined(_WIN32)
  const bool ok = localtime_s(&tm, &t) == 0;
#else
  const bool ok = localtime_r(&t, &tm) != nullptr;
#endif
  if (!ok) return LocalDateTime{};
  LocalDateTime local;
  local.year = tm.tm_year + 1900;
  local.month = tm.tm_mon + 1;
  local.day = tm.tm_mday;
  local.hour = tm.tm_hour;
  local.minute = tm.tm_min;
  local.second = tm.tm_sec;
  local.microsecond = static_cast<int>(millis) * 1000;
  return local;
}

}  // namespace boxvane::usage
