#pragma once
// What an import hands the store: imported types whose names are already in
// the library are replaced, kept beside the old ones, or skipped, as the
// user chose; quantities go with the ids the types end up with.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/cargo_records.h"
#include "model/box_type.h"

namespace boxvane::screens::cargo {

enum class NameClash { replace, keepBoth, skip };

// The library page shows every type as a card; past this many in one import
// the window would stall, so the dialog asks for smaller files instead.
// (`boxvane import` takes any number.)
inline constexpr int kMaxTypesPerImport = 1000;

// The refusal for an import of `okCount` types, or nothing when it is fine.
std::optional<std::string> tooManyTypes(int okCount);

struct ImportPlan {
  std::vector<BoxType> boxes;            // to add, or to replace by id
  std::map<std::string, int> quantities;  // box id -> quantity >= 1
  int added = 0;
  int replaced = 0;
  int skipped = 0;  // types left out because their name was taken
};

// Names of imported types that a library type already has, in import order.
std::vector<std::string> clashingNames(const std::vector<import::ImportedCargo>& imported,
                                       const std::vector<BoxType>& library);

// A replacing type takes the id (so the job and plans keep referring to it)
// and, when the sheet gave no colour, the colour of the type it replaces.
// `withQuantities`: the sheet's quantities go into the job.
ImportPlan planImport(const std::vector<import::ImportedCargo>& imported,
                      const std::vector<BoxType>& library, NameClash clash, bool withQuantities);

// "已导入 5 种货物" / "已导入 5 种货物，替换 2 种" ...
std::string importedMessage(const ImportPlan& plan);

}  // namespace boxvane::screens::cargo
