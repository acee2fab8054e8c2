/*
 * Converts settings to and from their JSON object. settingsFromJson reads each key on its own, so
 * a value of the wrong type costs that value and not the rest. dropsValuesOfTheWrongType looks at
 * the same keys to tell whether such a read would lose something. Those two and toJson must change
 * together when a key is added, or a loss would go unnoticed.
 */
#include "storage/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace boxvane::storage {
namespace {

// The pointer leads into object and is valid only while that lives unchanged. A key holding JSON
// null gives a non-null pointer, so callers still test the type.
const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Skips non-strings and keeps the first of duplicates in order: ["a",3,"b","a"] gives a, b.
std::vector<std::string> readIds(const Json* value) {
  std::vector<std::string> ids;
  if (value == nullptr || !value->is_array()) return ids;
  for (const Json& entry : *value) {
    if (!entry.is_string()) continue;
    const auto& id = entry.get_ref<const std::string&>();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

// A JSON integer as a priority in 1..999, or nothing.
std::optional<int> readPriority(const Json& value) {
  // Must be tested first, as is_number_integer() is true for unsigned values too and a huge one
  // would turn negative as int64. Zero gives nothing, values above kMaxPriority are lowered to it,
  // and a float such as 2.0 matches neither branch.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n == 0) return std::nullopt;
    return static_cast<int>(std::min<std::uint64_t>(n, kMaxPriority));
  }
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n <= 0) return std::nullopt;
    return static_cast<int>(std::min<std::int64_t>(n, kMaxPriority));
  }
  return std::nullopt;
}

std::map<std::string, int> readPriorities(const Json* value) {
  std::map<std::string, int> priorities;
  if (value == nullptr || !value->is_object()) return priorities;
  for (const auto& [id, n] : value->items()) {
    if (auto p = readPriority(n)) priorities[id] = *p;
  }
  return priorities;
}

// Any number, truncated toward zero and held within int.
int readPresetVer(const Json* value) {
  if (value == nullptr || !value->is_number()) return 0;
  const double v = std::trunc(value->get<double>());
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  if (value->is_number_integer() && v >= lo && v <= hi) {
    return static_cast<int>(value->get<std::int64_t>());
  }
  // Clamped before the cast, because converting a double outside int's range is undefined. So 2.9
  // gives 2, -2.9 gives -2 and 1e20 gives the largest int.
  return static_cast<int>(std::clamp(v, lo, hi));
}

// A key set to null counts as absent, so it is not reported as a loss.
bool present(const Json* value) { return value != nullptr && !value->is_null(); }

// Iterating a JSON object visits its values, so the same helper serves the id array and the
// priority map.
bool anyEntry(const Json& container, bool (*wrong)(const Json&)) {
  return std::any_of(container.begin(), container.end(), wrong);
}

}  // namespace

// Judges types only: a priority of 0 passes although readPriority drops it, while 2.5 is reported.
// Unknown keys are ignored.
bool dropsValuesOfTheWrongType(const Json& object) {
  if (!object.is_object()) return false;
  const Json* theme = member(object, "themeMode");
  const Json* ids = member(object, "selectedBoxIds");
  const Json* priorities = member(object, "boxPriorities");
  const Json* width = member(object, "setupPanelWidth");
  const Json* presetVer = member(object, "presetVer");
  if (present(theme) && !theme->is_string()) return true;
  if (present(ids) && (!ids->is_array() ||
                       anyEntry(*ids, [](const Json& id) { return !id.is_string(); }))) {
    return true;
  }
  if (present(priorities) &&
      (!priorities->is_object() ||
       anyEntry(*priorities, [](const Json& p) { return !p.is_number_integer(); }))) {
    return true;
  }
  if (present(width) && !width->is_number()) return true;
  return present(presetVer) && !presetVer->is_number();
}

// Writes every known key, defaults included. Keys that Settings does not hold are not carried over
// from a loaded file.
Json toJson(const Settings& settings) {
  Json ids = Json::array();
  for (const auto& id : settings.selectedBoxIds()) ids.push_back(id);
  Json priorities = Json::object();
  for (const auto& [id, p] : settings.boxPriorities()) priorities[id] = p;
  Json object = Json::object();
  object["themeMode"] = memberName(settings.themeMode());
  object["selectedBoxIds"] = std::move(ids);
  object["boxPriorities"] = std::move(priorities);
  object["setupPanelWidth"] = static_cast<double>(settings.setupPanelWidth());
  object["presetVer"] = settings.presetVer();
  return object;
}

// A theme or width that is absent or of the wrong type keeps the default in Fields, while the
// lists become empty and presetVer 0. A non-object input takes the same route, since member()
// finds nothing in it.
Settings settingsFromJson(const Json& object) {
  Settings::Fields f;
  if (const Json* theme = member(object, "themeMode"); theme && theme->is_string()) {
    f.themeMode = themeModeFromName(theme->get_ref<const std::string&>());
  }
  f.selectedBoxIds = readIds(member(object, "selectedBoxIds"));
  f.boxPriorities = readPriorities(member(object, "boxPriorities"));
  if (const Json* width = member(object, "setupPanelWidth"); width && width->is_number()) {
    f.setupPanelWidth = width->get<double>();
  }
  f.presetVer = readPresetVer(member(object, "presetVer"));
  return Settings(std::move(f));
}

}  // namespace boxvane::storage
