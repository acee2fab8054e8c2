/*
 * Turns a usage log into compact JSON and back, and loads or saves it in the data folder. A load
 * passes the file's text to usageLogFromText(), which hands array elements to readEvent(), which
 * in turn uses readAt() for the time. Their EventRead results decide whether the log counts as
 * damaged and whether reading goes on. Usable events are kept even when others are dropped.
 */
#include "usage/usage_file.h"

#include <cmath>
#include <optional>

#include "storage/library_files.h"

namespace boxvane::usage {
namespace {

// `takenLessProps`: the event loads, but its props were not an object and
// load as empty.
enum class EventRead { taken, takenLessProps, skipped, outOfRange };

// "at" in whole milliseconds, truncated toward zero; absent gives the epoch.
std::optional<std::int64_t> readAt(const Json& event, EventRead& outcome) {
  const auto at = event.find("at");
  if (at == event.end() || at->is_null()) return 0;
  if (!at->is_number()) {
    outcome = EventRead::skipped;
    return std::nullopt;
  }
  // Parsed integers that are not negative are stored as unsigned, so this branch serves the signed
  // ones, and the rest go through double below.
  if (at->is_number_integer() && !at->is_number_unsigned()) {
    const auto ms = at->get<std::int64_t>();
    if (ms < -kMaxEpochMs || ms > kMaxEpochMs) {
      outcome = EventRead::outOfRange;
      return std::nullopt;
    }
    return ms;
  }
  // No precision is lost for whole numbers in range, because kMaxEpochMs is below 2^53. Fractions
  // are cut: 1.9 gives 1 and -1.9 gives -1.
  const double ms = std::trunc(at->get<double>());
  // The range check must precede the cast, since converting a double that does not fit in int64 is
  // undefined.
  if (std::fabs(ms) > static_cast<double>(kMaxEpochMs)) {
    outcome = EventRead::outOfRange;
    return std::nullopt;
  }
  return static_cast<std::int64_t>(ms);
}

EventRead readEvent(const Json& element, std::vector<UsageEvent>& events) {
  if (!element.is_object()) return EventRead::skipped;
  const auto name = element.find("name");
  if (name == element.end() || !name->is_string()) return EventRead::skipped;
  EventRead outcome = EventRead::taken;
  const auto at = readAt(element, outcome);
  // readAt() has already set the outcome to skipped or outOfRange, and nothing is appended.
  if (!at) return outcome;
  UsageEvent::Fields f;
  f.name = name->get<std::string>();
  f.atEpochMs = *at;
  EventRead result = EventRead::taken;
  if (const auto props = element.find("props"); props != element.end()) {
    if (props->is_object()) {
      for (const auto& [key, value] : props->items()) f.props[key] = value;
    } else if (!props->is_null()) {
      // The event is still appended below, with empty props; only the result tells the caller of
      // the loss.
      result = EventRead::takenLessProps;
    }
  }
  events.emplace_back(std::move(f));
  return result;
}

}  // namespace

Json toJson(const UsageLog& log) {
  Json events = Json::array();
  for (const auto& event : log.events()) {
    Json e = Json::object();
    e["name"] = event.name();
    e["at"] = event.atEpochMs();
    e["props"] = event.props();
    events.push_back(std::move(e));
  }
  Json object = Json::object();
  object["enabled"] = log.enabled();
  object["events"] = std::move(events);
  return object;
}

std::string usageFileText(const UsageLog& log) { return storage::compactText(toJson(log)); }

UsageLogRead usageLogFromText(std::string_view text) {
  if (text.empty()) return {};
  // With exceptions off, a syntax error yields a discarded value, which is not an object and so
  // takes the damaged path below.
  const Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return {UsageLog(), true};
  UsageLog::Fields f;
  const auto enabled = value.find("enabled");
  // Only a literal true switches logging on; a missing, null or wrongly typed value leaves it off.
  f.enabled = enabled != value.end() && enabled->is_boolean() && enabled->get<bool>();
  // Whatever is dropped for its type is lost at the next save unless kept aside.
  bool damaged = enabled != value.end() && !enabled->is_boolean() && !enabled->is_null();
  if (const auto events = value.find("events"); events != value.end()) {
    if (events->is_array()) {
      for (const Json& element : *events) {
        const EventRead read = readEvent(element, f.events);
        if (read != EventRead::taken) damaged = true;
        // An out-of-range time ends the load, so later events are not read, whereas a skipped
        // event lets the loop go on.
        if (read == EventRead::outOfRange) break;
      }
    } else if (!events->is_null()) {
      damaged = true;
    }
  }
  return {UsageLog(std::move(f)), damaged};
}

UsageLog loadUsageLog(const storage::DataFolder& folder, storage::FileTroubles* troubles) {
  const storage::FileRead read = folder.readFile(kUsageFile);
  if (read.status == storage::ReadStatus::missing) return UsageLog();
  if (read.status == storage::ReadStatus::unreadable) {
    storage::keepDamagedAside(folder, kUsageFile, troubles);
    return UsageLog();
  }
  UsageLogRead loaded = usageLogFromText(read.text);
  if (loaded.damaged) storage::keepDamagedAside(folder, kUsageFile, troubles);
  // A member of a local is not moved implicitly on return, so without std::move the log would be
  // copied.
  return std::move(loaded.log);
}

void saveUsageLog(const storage::DataFolder& folder, const UsageLog& log) {
  folder.writeText(kUsageFile, usageFileText(log));
}

}  // namespace boxvane::usage
