#pragma once
// The job being set up, as it is kept between runs: the quantities (and the
// quantities put aside while one cargo type is planned at a time), the
// volume ratios, the priorities, the candidate containers and the mode.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/job_enums.h"
#include "model/json.h"

namespace boxvane {

struct KeptJob {
  PackingMode mode = PackingMode::singleCargo;
  std::map<std::string, int> quantities;       // positive counts only
  std::map<std::string, int> volumeRatios;     // positive ratios only
  std::map<std::string, int> priorities;       // 1 to 999
  std::vector<std::string> candidateIds;       // in the order they were chosen
  // The multi-cargo quantities waiting while singleCargo is on.
  std::optional<std::map<std::string, int>> savedQuantities;

  bool operator==(const KeptJob&) const = default;
};

// {"mode":..,"quantities":{..},"volumeRatios":{..},"priorities":{..},
//  "candidateIds":[..]} and "savedQuantities" when there are any.
Json toJson(const KeptJob& job);

// Strict: a value of the wrong JSON type throws DecodeError naming its key,
// so a damaged file is kept aside instead of silently shrinking the job.
// Counts that are not positive are dropped; priorities are held to 1..999;
// an unknown mode name is an error.
KeptJob keptJobFromJson(const Json& value);

}  // namespace boxvane
