#include "usage/usage_log.h"

namespace boxvane::usage {

UsageLog UsageLog::recorded(UsageEvent event) const {
  if (!f_.enabled) return *this;
  Fields next = f_;
  // A loaded file may hold more than the capacity; one recording trims it.
  const std::size_t keep = kUsageLogCapacity - 1;
  if (next.events.size() > keep) {
    next.events.erase(next.events.begin(),
                      next.events.begin() + static_cast<std::ptrdiff_t>(next.events.size() - keep));
  }
  next.events.push_back(std::move(event));
  return UsageLog(std::move(next));
}

UsageLog UsageLog::withEnabled(bool on) const {
  Fields next = f_;
  next.enabled = on;
  if (!on) next.events.clear();
  return UsageLog(std::move(next));
}

UsageLog UsageLog::cleared() const { return UsageLog(Fields{f_.enabled, {}}); }

}  // namespace boxvane::usage
