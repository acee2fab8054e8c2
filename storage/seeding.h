#pragma once
// The sample cargo and the seeding of an empty cargo library.
//
// Settings without "presetVer" 2 come from an earlier generation of the
// sample cargo. The library loaded beside them is nevertheless the user's
// own cargo, so it is never replaced or thinned out: only an empty library
// is filled, whatever the generation.

#include <vector>

#include "model/box_type.h"
#include <optional>

#include "storage/file_trouble.h"
#include "storage/files.h"

namespace boxvane::storage {

// The sample box type alone, made afresh (new id, current time) per call.
std::vector<BoxType> sampleCargoList();

// The sample cargo list when `loaded` is empty, else `loaded` unchanged.
std::vector<BoxType> seededLibrary(std::vector<BoxType> loaded);

// Loads boxes.json, seeds it and writes it back (at every start-up, whether
// or not seeding changed it, so its envelope is always current), unless the
// file must not be written in this run (see FileTrouble). `written`, when
// given, receives the outcome of that write (none when it was left alone).
std::vector<BoxType> loadAndSeedBoxes(const DataFolder& folder, FileTroubles* troubles = nullptr,
                                      std::optional<WriteResult>* written = nullptr);

}  // namespace boxvane::storage
