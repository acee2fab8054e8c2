#include "usage/usage_event.h"

namespace boxvane::usage {

UsageEvent::UsageEvent(Fields fields) : f_(std::move(fields)) {
  if (!f_.props.is_object()) f_.props = Json::object();
}

LocalDateTime UsageEvent::atLocal() const { return localTimeFromEpochMs(f_.atEpochMs); }

LocalDateTime localTimeFromEpochMs(std::int64_t epochMs) {
  // Loading keeps |epochMs| below 8.64e15, so the product fits.
  return localDateTimeFromEpochMicros(epochMs * 1000);
}

}  // namespace boxvane::usage
