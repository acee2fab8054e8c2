#pragma once
// Export names carry the time to the second; two exports of one kind within
// a second would otherwise overwrite the first file.

#include <string>

#include "storage/files.h"

namespace boxvane::exports {

// `name` when no file of that name is in the data folder, else the first free
// of "<stem>_2.<ext>", "<stem>_3.<ext>", ... When the folder cannot be
// resolved, `name` unchanged (the write then reports why).
std::string freeName(const storage::DataFolder& folder, const std::string& name);

}  // namespace boxvane::exports
