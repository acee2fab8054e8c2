/*
 * Converts a kept job to a JSON object and back. Reading runs each map through readCounts and the
 * candidate list through readIds: a key that is not found gives an empty result, a wrong type
 * throws DecodeError, and values of the right type are normalised by capping, dropping or removing
 * repeats. A job read back therefore holds only positive counts and distinct ids.
 */
#include "model/kept_job.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace boxvane {
namespace {

constexpr int kMaxPriority = 999;

Json countsJson(const std::map<std::string, int>& counts) {
  // Starting from an object makes an empty map come out as {} rather than null.
  Json object = Json::object();
  for (const auto& [id, n] : counts) object[id] = n;
  return object;
}

// An object of id → positive integer; zero and below are dropped.
std::map<std::string, int> readCounts(const Json& obj, std::string_view key, int most) {
  std::map<std::string, int> counts;
  const Json* value = json::find(obj, key);
  if (value == nullptr) return counts;
  if (!value->is_object()) throw DecodeError(std::string(key) + ": expected an object");
  for (const auto& [id, n] : value->items()) {
    // The test is on the JSON type, so 3.0 is refused although it is whole.
    if (!n.is_number_integer()) {
      throw DecodeError(std::string(key) + "." + id + ": expected an integer");
    }
    // Unsigned values are cut to the int maximum before the cast. Otherwise 9223372036854775808
    // would turn negative and be dropped as not positive, instead of reading as 2147483647.
    const std::int64_t v = n.is_number_unsigned()
                               ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                     n.get<std::uint64_t>(), std::numeric_limits<int>::max()))
                               : n.get<std::int64_t>();
    if (v <= 0) continue;
    // With `most` at 999, a priority of 5000 becomes 999.
    counts[id] = static_cast<int>(std::min<std::int64_t>(v, most));
  }
  return counts;
}

std::vector<std::string> readIds(const Json& obj, std::string_view key) {
  std::vector<std::string> ids;
  const Json* value = json::find(obj, key);
  if (value == nullptr) return ids;
  if (!value->is_array()) throw DecodeError(std::string(key) + ": expected an array");
  for (std::size_t i = 0; i < value->size(); ++i) {
    const Json& id = (*value)[i];
    if (!id.is_string()) {
      throw DecodeError(std::string(key) + "[" + std::to_string(i) + "]: expected a string");
    }
    const auto& text = id.get_ref<const std::string&>();
    // The first occurrence keeps its place: "a", "b", "a" reads as "a", "b".
    if (std::find(ids.begin(), ids.end(), text) == ids.end()) ids.push_back(text);
  }
  return ids;
}

}  // namespace

Json toJson(const KeptJob& job) {
  Json j = Json::object();
  j["mode"] = memberName(job.mode);
  j["quantities"] = countsJson(job.quantities);
  j["volumeRatios"] = countsJson(job.volumeRatios);
  j["priorities"] = countsJson(job.priorities);
  Json ids = Json::array();
  for (const auto& id : job.candidateIds) ids.push_back(id);
  j["candidateIds"] = std::move(ids);
  // A present but empty map is still written, as {}, which keeps it distinct from no saved
  // quantities.
  if (job.savedQuantities) j["savedQuantities"] = countsJson(*job.savedQuantities);
  return j;
}

KeptJob keptJobFromJson(const Json& value) {
  const Json& obj = json::requireObject(value, "job");
  constexpr int most = std::numeric_limits<int>::max();
  KeptJob job;
  const std::string mode = json::readString(obj, "mode", memberName(job.mode));
  const auto parsed = packingModeFromName(mode);
  if (!parsed) throw DecodeError("mode: unknown mode \"" + mode + "\"");
  job.mode = *parsed;
  job.quantities = readCounts(obj, "quantities", most);
  job.volumeRatios = readCounts(obj, "volumeRatios", most);
  job.priorities = readCounts(obj, "priorities", kMaxPriority);
  job.candidateIds = readIds(obj, "candidateIds");
  // readCounts returns an empty map for a missing key, so presence is tested first to leave the
  // optional unset.
  if (json::find(obj, "savedQuantities") != nullptr) {
    job.savedQuantities = readCounts(obj, "savedQuantities", most);
  }
  return job;
}

}  // namespace boxvane
