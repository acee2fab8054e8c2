#pragma once
// The opt-in local record of finished computations.

#include <cstddef>
#include <string>
#include <vector>

#include "model/json.h"
#include "usage/usage_event.h"

namespace boxvane::usage {

inline constexpr std::size_t kUsageLogCapacity = 200;

class UsageLog {
 public:
  struct Fields {
    bool enabled = false;
    std::vector<UsageEvent> events;  // oldest first

    bool operator==(const Fields&) const = default;
  };

  UsageLog() = default;  // off, no events
  explicit UsageLog(Fields fields) : f_(std::move(fields)) {}
  const Fields& fields() const { return f_; }

  bool enabled() const { return f_.enabled; }
  const std::vector<UsageEvent>& events() const { return f_.events; }

  // With `event` appended and the oldest dropped beyond the capacity; the
  // log itself when it is off.
  UsageLog recorded(UsageEvent event) const;
  // Switching off also drops every event.
  UsageLog withEnabled(bool on) const;
  // No events, enabled as it was.
  UsageLog cleared() const;

  bool operator==(const UsageLog&) const = default;

 private:
  Fields f_;
};

}  // namespace boxvane::usage
