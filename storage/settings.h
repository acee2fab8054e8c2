#pragma once
// The settings object of settings.json: the theme, the job's cargo selection
// and priorities, the setup panel width and the sample cargo generation.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/enum_table.h"
#include "model/json.h"

namespace boxvane::storage {

enum class ThemeMode { light, dark, system };

struct ThemeModeInfo {
  ThemeMode member;
  std::string_view name;
};

inline constexpr std::array<ThemeModeInfo, 3> kThemeModes{{
    {ThemeMode::light, "light"},
    {ThemeMode::dark, "dark"},
    {ThemeMode::system, "system"},
}};

constexpr std::string_view memberName(ThemeMode m) { return rowOf(kThemeModes, m).name; }
// "light" and "dark" exactly; any other text is system.
constexpr ThemeMode themeModeFromName(std::string_view name) {
  return memberByName(kThemeModes, name).value_or(ThemeMode::system);
}

inline constexpr double kDefaultSetupPanelWidth = 400;
// The generation of the sample cargo that settings written now belong to.
inline constexpr int kPresetVersion = 2;
inline constexpr int kMaxPriority = 999;

class Settings {
 public:
  struct Fields {
    ThemeMode themeMode = ThemeMode::system;
    std::vector<std::string> selectedBoxIds;   // in order of selection
    std::map<std::string, int> boxPriorities;  // 1 to 999
    double setupPanelWidth = kDefaultSetupPanelWidth;
    int presetVer = 0;  // 0: settings without one

    bool operator==(const Fields&) const = default;
  };

  Settings() = default;
  explicit Settings(Fields fields) : f_(std::move(fields)) {}
  const Fields& fields() const { return f_; }

  ThemeMode themeMode() const { return f_.themeMode; }
  const std::vector<std::string>& selectedBoxIds() const { return f_.selectedBoxIds; }
  const std::map<std::string, int>& boxPriorities() const { return f_.boxPriorities; }
  double setupPanelWidth() const { return f_.setupPanelWidth; }
  int presetVer() const { return f_.presetVer; }

  bool operator==(const Settings&) const = default;

 private:
  Fields f_;
};

// Keys in their fixed order: themeMode, selectedBoxIds, boxPriorities,
// setupPanelWidth (always a real number), presetVer.
Json toJson(const Settings& settings);

// Never fails: a key that is absent or holds another JSON type than its own
// takes its default; a selected id that is not a string and a priority that
// is not an integer are dropped, duplicates keep their first place, and
// priorities outside 1..999 are brought back into range (0 and below drop).
Settings settingsFromJson(const Json& object);

// True when settingsFromJson drops a value for its JSON type (a key of
// another type than its own, a selected id that is not a string, a priority
// that is not an integer): the file then holds more than the next write of
// the settings carries. A null counts as absent.
bool dropsValuesOfTheWrongType(const Json& object);

}  // namespace boxvane::storage
