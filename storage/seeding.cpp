#include "storage/seeding.h"

#include "storage/library_files.h"

namespace boxvane::storage {

std::vector<BoxType> sampleCargoList() { return {sampleBoxType()}; }

std::vector<BoxType> seededLibrary(std::vector<BoxType> loaded) {
  if (loaded.empty()) return sampleCargoList();
  return loaded;
}

std::vector<BoxType> loadAndSeedBoxes(const DataFolder& folder) {
  std::vector<BoxType> boxes = seededLibrary(loadBoxes(folder));
  saveBoxes(folder, boxes);
  return boxes;
}

}  // namespace boxvane::storage
