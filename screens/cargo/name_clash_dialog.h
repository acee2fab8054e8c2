#pragma once
// Asked when imported cargo has names the library already holds: replace
// those types, keep both, or skip the imported ones.

#include <optional>
#include <string>
#include <vector>

#include "screens/cargo/import_plan.h"

class QWidget;

namespace boxvane::screens {

// Dialog "nameClashDialog" with its text "clashText" and buttons "clashReplace", "clashKeepBoth",
// "clashSkip" and "clashCancel". The dialog's result code is the choice's
// ordinal + 1 (0: cancelled), so a test preset can answer with it.
std::optional<cargo::NameClash> askNameClash(QWidget* parent, const std::vector<std::string>& names);

inline int clashAnswer(cargo::NameClash choice) { return static_cast<int>(choice) + 1; }

}  // namespace boxvane::screens
