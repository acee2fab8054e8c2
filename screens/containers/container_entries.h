#pragma once
// What the container library page lists: the user's own entries, then the
// presets grouped by type, each preset replaced by the user's version of it
// where there is one.

#include <vector>

#include "model/container_spec.h"

namespace boxvane::screens {

struct CardEntry {
  ContainerSpec spec;
  bool builtIn = false;   // stands for a preset, in a preset group
  bool modified = false;  // the record is the user's version of that preset
};

struct PresetGroup {
  ContainerType type;
  std::vector<CardEntry> cards;
};

struct LibraryListing {
  std::vector<CardEntry> own;        // every entry of the user's list, in stored order
  std::vector<PresetGroup> groups;   // in order of first appearance among the presets
};

LibraryListing listLibrary(const std::vector<ContainerSpec>& presets,
                           const std::vector<ContainerSpec>& userContainers);

enum class CardAction { edit, reset, remove };

// The card menu: edit always; reset for a modified preset; delete for the
// user's entries only (presets cannot be deleted).
std::vector<CardAction> cardActions(bool builtIn, bool modified);

}  // namespace boxvane::screens
