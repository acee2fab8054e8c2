#include "tests/support/utc_zone.h"

#include <time.h>

namespace boxvane::testing {
namespace {

// The C library reads TZ again only when asked.
void readZone() {
#if defined(_WIN32)
  _tzset();
#else
  tzset();
#endif
}

}  // namespace

UtcZone::UtcZone() : zone_(std::in_place, "TZ", "UTC") { readZone(); }

UtcZone::~UtcZone() {
  zone_.reset();
  readZone();
}

}  // namespace boxvane::testing
