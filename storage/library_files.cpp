/*
 * Builds the text of the library files and loads them back, passing each file that was only partly
 * usable to keepDamagedAside. readObjectFile tells absent from damaged; the loaders add damage
 * found while decoding and report at most once per file. Box and container lists sit in an
 * envelope and decode entry by entry, while options and settings are bare objects. Loading has to
 * come before saving, since a save replaces the whole file with what the program holds.
 */
#include "storage/library_files.h"

#include <exception>

namespace boxvane::storage {
namespace {

// A JSON object file, or whether a file was there that could not be used.
struct ObjectRead {
  std::optional<Json> object;
  // False with no object means the file is absent or empty. Loaders may also raise it while object
  // is set, when the JSON is sound but its content is not.
  bool damaged = false;
};

ObjectRead readObjectFile(const DataFolder& folder, std::string_view name) {
  const FileRead read = folder.readFile(name);
  if (read.status == ReadStatus::missing) return {};
  if (read.status == ReadStatus::unreadable) return {std::nullopt, true};
  if (read.text.empty()) return {};  // nothing in it to lose
  Json value = Json::parse(read.text, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return {std::nullopt, true};
  return {std::move(value), false};
}

// Keeps what decodes, in file order: items of good, bad, good give two records and one report. The
// envelope's version is not looked at.
template <typename Record, typename Decode>
std::vector<Record> loadEnvelope(const DataFolder& folder, std::string_view name, Decode decode,
                                 FileTroubles* troubles) {
  ObjectRead read = readObjectFile(folder, name);
  std::vector<Record> records;
  bool damaged = read.damaged;
  if (read.object) {
    const auto items = read.object->find("items");
    // A missing or null "items" is an empty list, not damage, so no copy is made for it.
    if (items != read.object->end() && !items->is_null()) {
      if (!items->is_array()) {
        damaged = true;
      } else {
        for (const Json& entry : *items) {
          try {
            // decode runs before the vector grows, so an entry that throws leaves no half-built
            // record.
            records.push_back(decode(entry));
          } catch (const std::exception&) {
            damaged = true;  // this entry is skipped; the others still load
          }
        }
      }
    }
  }
  // Waits until the loop is done, so several bad entries still lead to a single copy.
  if (damaged) keepDamagedAside(folder, name, troubles);
  return records;
}

std::string envelopeText(Json items) {
  Json envelope = Json::object();
  envelope["version"] = kEnvelopeVersion;
  envelope["items"] = std::move(items);
  return compactText(envelope);
}

}  // namespace

std::string compactText(const Json& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::string boxesFileText(const std::vector<BoxType>& boxes) {
  Json items = Json::array();
  for (const auto& box : boxes) items.push_back(toJson(box));
  return envelopeText(std::move(items));
}

std::string containersFileText(const std::vector<ContainerSpec>& containers) {
  Json items = Json::array();
  for (const auto& spec : containers) items.push_back(toJson(spec));
  return envelopeText(std::move(items));
}

std::string optionsFileText(const PackOptions& options) { return compactText(toJson(options)); }

std::string settingsFileText(const Settings& settings) { return compactText(toJson(settings)); }

Json loadSettings(const DataFolder& folder, FileTroubles* troubles) {
  ObjectRead read = readObjectFile(folder, kSettingsFile);
  // Raises the flag but keeps the object: the caller gets it with the wrongly typed values still
  // inside, and settingsFromJson passes over them.
  if (read.object && dropsValuesOfTheWrongType(*read.object)) read.damaged = true;
  if (read.damaged) keepDamagedAside(folder, kSettingsFile, troubles);
  return read.object ? std::move(*read.object) : Json::object();
}

std::vector<BoxType> loadBoxes(const DataFolder& folder, FileTroubles* troubles) {
  return loadEnvelope<BoxType>(
      folder, kBoxesFile, [](const Json& entry) { return boxTypeFromJson(entry); }, troubles);
}

std::vector<ContainerSpec> loadContainers(const DataFolder& folder, FileTroubles* troubles) {
  return loadEnvelope<ContainerSpec>(
      folder, kContainersFile, [](const Json& entry) { return containerSpecFromJson(entry); },
      troubles);
}

// All or nothing, unlike the lists: one field that makes packOptionsFromJson throw gives the
// initial options throughout. An absent file gives the same result without a report.
PackOptions loadOptions(const DataFolder& folder, FileTroubles* troubles) {
  ObjectRead read = readObjectFile(folder, kOptionsFile);
  if (read.object) {
    try {
      return packOptionsFromJson(*read.object);
    } catch (const std::exception&) {
      read.damaged = true;
    }
  }
  if (read.damaged) keepDamagedAside(folder, kOptionsFile, troubles);
  return PackOptions::initial();
}

// The list becomes the entire file, so it must be the complete library and not just the changed
// boxes.
void saveBoxes(const DataFolder& folder, const std::vector<BoxType>& boxes) {
  folder.writeText(kBoxesFile, boxesFileText(boxes));
}

void saveContainers(const DataFolder& folder, const std::vector<ContainerSpec>& containers) {
  folder.writeText(kContainersFile, containersFileText(containers));
}

void saveOptions(const DataFolder& folder, const PackOptions& options) {
  folder.writeText(kOptionsFile, optionsFileText(options));
}

}  // namespace boxvane::storage
