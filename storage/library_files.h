#pragma once
// The library files of the data folder: the cargo library (boxes.json), the
// user's container types (containers.json), the options (options.json) and
// the settings object (settings.json).
//
// Loading is tolerant: a missing or unreadable file counts as absent. A file
// that exists but cannot be taken over whole (not UTF-8, not JSON, not an
// object, an "items" that is no array, an entry that fails to decode) is
// copied aside first, since the program rewrites these files from what it
// could read and would otherwise lose the rest.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/json.h"
#include "model/pack_options.h"
#include "storage/file_trouble.h"
#include "storage/files.h"
#include "storage/settings.h"

namespace boxvane::storage {

inline constexpr std::string_view kSettingsFile = "settings.json";
inline constexpr std::string_view kBoxesFile = "boxes.json";
inline constexpr std::string_view kContainersFile = "containers.json";
inline constexpr std::string_view kOptionsFile = "options.json";
inline constexpr int kEnvelopeVersion = 2;

// Compact JSON as UTF-8; text that is not valid UTF-8 is replaced rather than
// failing the whole write.
std::string compactText(const Json& value);

// {"version":2,"items":[...]} in list order.
std::string boxesFileText(const std::vector<BoxType>& boxes);
std::string containersFileText(const std::vector<ContainerSpec>& containers);
std::string optionsFileText(const PackOptions& options);
std::string settingsFileText(const Settings& settings);

// Each load reports to `troubles` (when given) a file it could not take
// over whole, with the copy it kept aside.
//
// The settings object, or an empty object. Settings with a key of the wrong
// type are kept aside too, since the next write drops that key.
Json loadSettings(const DataFolder& folder, FileTroubles* troubles = nullptr);
std::vector<BoxType> loadBoxes(const DataFolder& folder, FileTroubles* troubles = nullptr);
std::vector<ContainerSpec> loadContainers(const DataFolder& folder,
                                          FileTroubles* troubles = nullptr);
// The initial options when there is no readable options object.
PackOptions loadOptions(const DataFolder& folder, FileTroubles* troubles = nullptr);

// Plain writes with the result dropped; the store writes through writeText
// instead, so that it can tell the user of a failure and try again.
void saveBoxes(const DataFolder& folder, const std::vector<BoxType>& boxes);
void saveContainers(const DataFolder& folder, const std::vector<ContainerSpec>& containers);
void saveOptions(const DataFolder& folder, const PackOptions& options);

}  // namespace boxvane::storage
