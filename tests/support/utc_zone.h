#pragma once
// Local time pinned to UTC for the life of the object, so that tests of
// local calendar fields give the same text in every zone.

#include <optional>

#include "tests/support/environment_variable.h"

namespace boxvane::testing {

class UtcZone {
 public:
  UtcZone();
  ~UtcZone();
  UtcZone(const UtcZone&) = delete;
  UtcZone& operator=(const UtcZone&) = delete;

 private:
  std::optional<ScopedEnvironmentVariable> zone_;
};

}  // namespace boxvane::testing
