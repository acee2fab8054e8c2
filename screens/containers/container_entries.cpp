/*
 * Turns the presets and the user's records into the library's sections and decides which actions a
 * card offers. listLibrary copies the specs into entries and sets the flags that cardActions is
 * later asked about. A user record with a preset's id appears twice: unflagged among the own
 * entries, and as the modified card in the preset's group.
 */
#include "screens/containers/container_entries.h"

#include <algorithm>

namespace boxvane::screens {

LibraryListing listLibrary(const std::vector<ContainerSpec>& presets,
                           const std::vector<ContainerSpec>& userContainers) {
  LibraryListing listing;
  for (const ContainerSpec& spec : userContainers) listing.own.push_back({spec, false, false});

  for (const ContainerSpec& preset : presets) {
    auto group = std::find_if(listing.groups.begin(), listing.groups.end(),
                              [&](const PresetGroup& g) { return g.type == preset.type(); });
    if (group == listing.groups.end()) {
      listing.groups.push_back({preset.type(), {}});
      // push_back may have moved the groups, so the iterator is taken anew.
      group = std::prev(listing.groups.end());
    }
    // Matched by id alone, so a version with another name or type still replaces its preset and
    // stays in the group of the preset's type. If several records share the id, the first one is
    // used.
    const auto version =
        std::find_if(userContainers.begin(), userContainers.end(),
                     [&](const ContainerSpec& s) { return s.id() == preset.id(); });
    if (version != userContainers.end()) {
      group->cards.push_back({*version, true, true});
    } else {
      group->cards.push_back({preset, true, false});
    }
  }
  return listing;
}

std::vector<CardAction> cardActions(bool builtIn, bool modified) {
  std::vector<CardAction> actions{CardAction::edit};
  if (builtIn && modified) actions.push_back(CardAction::reset);
  if (!builtIn) actions.push_back(CardAction::remove);
  return actions;
}

}  // namespace boxvane::screens
