/*
 * Writes a job with its cargo and container records as one JSON object, and reads it back while
 * checking that the parts refer to each other. Reading takes the records first: the cargo ids are
 * collected, the job's raw figures are checked against them, and only then is the job itself
 * decoded and its candidates looked up. The first problem found ends the read with a DecodeError,
 * so a caller gets a whole document or none.
 */
#include "model/job_document.h"

#include <algorithm>
#include <set>

namespace boxvane {
namespace {

constexpr std::int64_t kMostCount = 9999999;  // what the quantity field takes
constexpr std::int64_t kMostPriority = 999;

[[noreturn]] void fail(const std::string& path, std::string_view problem) {
  throw DecodeError(path + ": " + std::string(problem));
}

// The kept job's reader drops figures that are not positive and holds the
// large ones; a file that carries them was not written by a save, so it is
// refused with the figure named instead.
void checkCounts(const Json& job, std::string_view key, std::int64_t most,
                 const std::set<std::string>& cargoIds) {
  const Json* counts = json::find(job, key);
  if (counts == nullptr || !counts->is_object()) return;  // the reader names a wrong type
  for (const auto& [id, n] : counts->items()) {
    const std::string path = "job." + std::string(key) + "." + id;
    // Zero passes, and so does a value that is not an integer, whose type is left to the job's own
    // reader.
    if (n.is_number_integer() && !n.is_number_unsigned() && n.get<std::int64_t>() < 0) {
      fail(path, "must not be negative");
    }
    // Parsing stores non-negative integers as unsigned, so large ones are caught here: with a
    // limit of 999, 999 passes and 1000 gives "above 999".
    if (n.is_number_unsigned() && n.get<std::uint64_t>() > static_cast<std::uint64_t>(most)) {
      fail(path, "above " + std::to_string(most));
    }
    if (n.is_number_integer() && !cargoIds.contains(id)) fail(path, "names cargo not in the file");
  }
}

std::vector<BoxType> readCargo(const Json& obj) {
  std::vector<BoxType> cargo =
      json::readObjectList(obj, "cargo", [](const Json& v) { return boxTypeFromJson(v); });
  // The decoded list has one entry per array element, in order, so index i names the same record
  // in both. With the key missing this is null, but then the loop makes no turns.
  const Json* list = json::find(obj, "cargo");
  std::set<std::string> seen;
  for (std::size_t i = 0; i < cargo.size(); ++i) {
    const std::string path = "cargo[" + std::to_string(i) + "].id";
    // Without its id the job's figures could not name it.
    if (json::find((*list)[i], "id") == nullptr || cargo[i].id().empty()) fail(path, "missing");
    // The later record is the one named: ids A, B, A fail at cargo[2].id.
    if (!seen.insert(cargo[i].id()).second) fail(path, "listed twice");
  }
  return cargo;
}

std::vector<ContainerSpec> readContainers(const Json& obj) {
  std::vector<ContainerSpec> containers = json::readObjectList(
      obj, "containers", [](const Json& v) { return containerSpecFromJson(v); });
  const Json* list = json::find(obj, "containers");
  std::set<std::string> seen;
  for (std::size_t i = 0; i < containers.size(); ++i) {
    const std::string path = "containers[" + std::to_string(i) + "].id";
    // The raw key is checked as well as the decoded id, so a value the decoder filled in for a
    // missing or null key would not count.
    if (json::find((*list)[i], "id") == nullptr || containers[i].id().empty()) {
      fail(path, "missing");
    }
    if (!seen.insert(containers[i].id()).second) fail(path, "listed twice");
  }
  return containers;
}

}  // namespace

Json toJson(const JobDocument& document) {
  Json j = Json::object();
  j["format"] = kJobDocumentFormat;
  j["version"] = kJobDocumentVersion;
  j["job"] = toJson(document.job);
  Json cargo = Json::array();
  for (const BoxType& box : document.cargo) cargo.push_back(toJson(box));
  j["cargo"] = std::move(cargo);
  Json containers = Json::array();
  for (const ContainerSpec& spec : document.containers) containers.push_back(toJson(spec));
  j["containers"] = std::move(containers);
  return j;
}

JobDocument jobDocumentFromJson(const Json& value) {
  const Json& obj = json::requireObject(value, "job file");
  JobDocument document;
  document.cargo = readCargo(obj);
  document.containers = readContainers(obj);
  const Json* job = json::find(obj, "job");
  if (job == nullptr) fail("job", "missing");
  std::set<std::string> cargoIds;
  for (const BoxType& box : document.cargo) cargoIds.insert(box.id());
  // A job that is not an object skips these checks and is refused by decodeNested below.
  if (job->is_object()) {
    checkCounts(*job, "quantities", kMostCount, cargoIds);
    checkCounts(*job, "volumeRatios", kMostCount, cargoIds);
    checkCounts(*job, "priorities", kMostPriority, cargoIds);
    checkCounts(*job, "savedQuantities", kMostCount, cargoIds);
  }
  document.job = json::decodeNested(*job, "job", [](const Json& v) { return keptJobFromJson(v); });
  for (std::size_t i = 0; i < document.job.candidateIds.size(); ++i) {
    const std::string& id = document.job.candidateIds[i];
    const bool carried = std::any_of(document.containers.begin(), document.containers.end(),
                                     [&](const ContainerSpec& s) { return s.id() == id; });
    // A built-in type needs no record in the file. The reverse is not checked: a carried container
    // that no candidate names is let through.
    if (!carried && !presetById(id)) {
      fail("job.candidateIds[" + std::to_string(i) + "]", "names a container not in the file");
    }
  }
  return document;
}

}  // namespace boxvane
