/*
 * Records which damaged files could be copied aside and answers which of them must not be
 * rewritten.
 */
#include "storage/file_trouble.h"

#include <algorithm>

namespace boxvane::storage {

void FileTroubles::keepAside(const DataFolder& folder, std::string_view name) {
  add({std::string(name), folder.keepUnreadableCopy(name)});
}

void FileTroubles::add(FileTrouble trouble) { troubles_.push_back(std::move(trouble)); }

// One entry without a copy is enough to block the file, even if another entry for it has one.
bool FileTroubles::blocks(std::string_view file) const {
  return std::any_of(troubles_.begin(), troubles_.end(), [&](const FileTrouble& t) {
    return t.file == file && t.blocksWrites();
  });
}

void keepDamagedAside(const DataFolder& folder, std::string_view name, FileTroubles* troubles) {
  if (troubles != nullptr) {
    troubles->keepAside(folder, name);
  } else {
    folder.keepUnreadableCopy(name);
  }
}

}  // namespace boxvane::storage
