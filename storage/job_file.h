#pragma once
// job.json in the data folder: the job being set up, so that it survives a
// restart. Written compact, like the library files; a file that cannot be
// taken over whole is copied aside and the job starts empty.

#include <optional>
#include <string>
#include <string_view>

#include "model/kept_job.h"
#include "storage/file_trouble.h"
#include "storage/files.h"

namespace boxvane::storage {

inline constexpr std::string_view kJobFile = "job.json";
inline constexpr int kJobFileVersion = 1;

// {"version":1,"mode":...} in the record's key order.
std::string jobFileText(const KeptJob& job);

// Nothing when the file is missing or empty, or when it cannot be taken over
// whole (then reported to `troubles`, with the copy kept aside).
std::optional<KeptJob> loadJob(const DataFolder& folder, FileTroubles* troubles = nullptr);

}  // namespace boxvane::storage
