#pragma once
// What start-up found wrong with the files it read, and which of them must
// not be written in this run.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/files.h"

namespace boxvane::storage {

// One file that exists but could not be taken over whole.
struct FileTrouble {
  std::string file;                     // its name in the data folder, "boxes.json"
  std::optional<std::string> copyPath;  // the copy kept aside (read back identical), if made

  // Without a copy of it, rewriting the file would lose what it holds (a
  // file without read permission, a copy cut short by a full disk): it is
  // then left alone for the whole run.
  bool blocksWrites() const { return !copyPath; }
  bool operator==(const FileTrouble&) const = default;
};

class FileTroubles {
 public:
  // Keeps a copy of the damaged file `name` aside and records the outcome.
  void keepAside(const DataFolder& folder, std::string_view name);
  void add(FileTrouble trouble);

  const std::vector<FileTrouble>& all() const { return troubles_; }
  bool empty() const { return troubles_.empty(); }
  bool blocks(std::string_view file) const;

 private:
  std::vector<FileTrouble> troubles_;
};

// Reports to `troubles` when given; without it the copy is still kept.
void keepDamagedAside(const DataFolder& folder, std::string_view name, FileTroubles* troubles);

}  // namespace boxvane::storage
