#pragma once
// telemetry.json: the usage log's file form, its tolerant load and its save.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/json.h"
#include "storage/file_trouble.h"
#include "storage/files.h"
#include "usage/usage_log.h"

namespace boxvane::usage {

inline constexpr std::string_view kUsageFile = "telemetry.json";
// The farthest instant from the epoch, either way, that "at" may name.
inline constexpr std::int64_t kMaxEpochMs = 8'640'000'000'000'000;

// {"enabled":…,"events":[{"name":…,"at":<epoch ms>,"props":{…}},…]}
Json toJson(const UsageLog& log);
std::string usageFileText(const UsageLog& log);

struct UsageLogRead {
  UsageLog log;
  // The text was not a JSON object, something in it was dropped for its
  // type (an "enabled" that is no boolean, a skipped event, props that are no
  // object), or the load stopped early at an event it could not take over;
  // what came before it is kept.
  bool damaged = false;
};

// An element that is not an object, has no string "name" or an "at" that is
// not a number is skipped; "props" that is not an object becomes empty.
UsageLogRead usageLogFromText(std::string_view text);

// Off and empty when the file is missing, empty or unreadable; a damaged file
// is copied aside before the next save replaces it, and reported to
// `troubles` when given.
UsageLog loadUsageLog(const storage::DataFolder& folder, storage::FileTroubles* troubles = nullptr);

// The result is dropped; the store saves through writeText and reports.
void saveUsageLog(const storage::DataFolder& folder, const UsageLog& log);

}  // namespace boxvane::usage
