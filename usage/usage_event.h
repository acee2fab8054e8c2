#pragma once
// One entry of the usage log: what happened, when, and its figures.

#include <cstdint>
#include <string>

#include "model/date_time.h"
#include "model/json.h"

namespace boxvane::usage {

inline constexpr std::string_view kPlanComputed = "plan_computed";

class UsageEvent {
 public:
  struct Fields {
    std::string name;
    std::int64_t atEpochMs = 0;   // milliseconds since the Unix epoch
    Json props = Json::object();  // key to number, string, boolean or null

    bool operator==(const Fields&) const = default;
  };

  // Props that are not an object become an empty object.
  explicit UsageEvent(Fields fields);
  const Fields& fields() const { return f_; }

  const std::string& name() const { return f_.name; }
  std::int64_t atEpochMs() const { return f_.atEpochMs; }
  // The instant in local time, to the millisecond.
  LocalDateTime atLocal() const;
  const Json& props() const { return f_.props; }

  bool operator==(const UsageEvent&) const = default;

 private:
  Fields f_;
};

// Local calendar time of an instant given in milliseconds since the epoch.
LocalDateTime localTimeFromEpochMs(std::int64_t epochMs);

}  // namespace boxvane::usage
