/*
 * Fills an empty cargo library with the sample and writes boxes.json back on load, unless that
 * load marked the file as blocked.
 */
#include "storage/seeding.h"

#include "storage/library_files.h"

namespace boxvane::storage {

std::vector<BoxType> sampleCargoList() { return {sampleBoxType()}; }

std::vector<BoxType> seededLibrary(std::vector<BoxType> loaded) {
  if (loaded.empty()) return sampleCargoList();
  return loaded;
}

std::vector<BoxType> loadAndSeedBoxes(const DataFolder& folder, FileTroubles* troubles,
                                      std::optional<WriteResult>* written) {
  FileTroubles own;
  // The blocks() test below needs the findings of loadBoxes even when the caller passes no
  // collector, so a local one stands in.
  FileTroubles& found = troubles != nullptr ? *troubles : own;
  std::vector<BoxType> boxes = seededLibrary(loadBoxes(folder, &found));
  if (!found.blocks(kBoxesFile)) {
    WriteResult result = folder.writeText(kBoxesFile, boxesFileText(boxes));
    if (written != nullptr) *written = std::move(result);
  }
  return boxes;
}

}  // namespace boxvane::storage
