/*
 * Turns a kept job into one flat, compact JSON object and loads it back whole or not at all.
 */
#include "storage/job_file.h"

#include <exception>

#include "storage/library_files.h"

namespace boxvane::storage {

std::string jobFileText(const KeptJob& job) {
  Json object = Json::object();
  object["version"] = kJobFileVersion;
  const Json fields = toJson(job);  // named: items() only views it
  // The fields join "version" at the top level, so a record field of that name would overwrite it.
  for (const auto& [key, value] : fields.items()) object[key] = value;
  return compactText(object);
}

std::optional<KeptJob> loadJob(const DataFolder& folder, FileTroubles* troubles) {
  const FileRead read = folder.readFile(kJobFile);
  if (read.status == ReadStatus::missing) return std::nullopt;
  // An unreadable file, a parse failure, a non-object and a decoding exception all end at the one
  // keepDamagedAside call below.
  if (read.status == ReadStatus::ok) {
    if (read.text.empty()) return std::nullopt;  // nothing in it to lose
    const Json value = Json::parse(read.text, nullptr, /*allow_exceptions=*/false);
    if (value.is_object()) {
      try {
        return keptJobFromJson(value);
      } catch (const std::exception&) {
        // falls through: kept aside below
      }
    }
  }
  keepDamagedAside(folder, kJobFile, troubles);
  return std::nullopt;
}

}  // namespace boxvane::storage
