/*
 * Works out what an import does to the library without changing the library itself. clashingNames
 * finds the names to ask about, planImport applies the answer to each imported type and counts the
 * outcome, and importedMessage puts the counts into words. Names match only as exact strings.
 */
#include "screens/cargo/import_plan.h"

#include <unordered_map>
#include <unordered_set>

namespace boxvane::screens::cargo {

std::vector<std::string> clashingNames(const std::vector<import::ImportedCargo>& imported,
                                       const std::vector<BoxType>& library) {
  std::unordered_set<std::string> taken;
  for (const BoxType& b : library) taken.insert(b.name());
  std::vector<std::string> names;
  for (const auto& c : imported) {
    if (taken.contains(c.box.name())) names.push_back(c.box.name());
  }
  return names;
}

ImportPlan planImport(const std::vector<import::ImportedCargo>& imported,
                      const std::vector<BoxType>& library, NameClash clash, bool withQuantities) {
  // The pointers refer to elements of library, so it must stay as it is until the plan is made.
  std::unordered_map<std::string, const BoxType*> byName;
  // The first library type of a name is the one replaced.
  for (const BoxType& b : library) byName.emplace(b.name(), &b);
  ImportPlan plan;
  for (const auto& c : imported) {
    const auto it = byName.find(c.box.name());
    BoxType box = c.box;
    if (it != byName.end()) {
      if (clash == NameClash::skip) {
        ++plan.skipped;
        continue;
      }
      if (clash == NameClash::replace) {
        // Everything except the id, and the colour if the sheet gave none, comes from the imported
        // type.
        BoxType::Fields fields = box.fields();
        fields.id = it->second->id();
        if (!c.colourGiven) fields.colorValue = it->second->colorValue();
        box = BoxType(std::move(fields));
        ++plan.replaced;
      } else {
        ++plan.added;
      }
    } else {
      ++plan.added;
    }
    // The id is settled by now, so a replacing type's quantity is filed under the library type's
    // id. This must also precede the move of box below.
    if (withQuantities && c.quantity && *c.quantity >= 1) plan.quantities[box.id()] = *c.quantity;
    plan.boxes.push_back(std::move(box));
  }
  return plan;
}

std::optional<std::string> tooManyTypes(int okCount) {
  if (okCount <= kMaxTypesPerImport) return std::nullopt;
  return "这个表格有 " + std::to_string(okCount) + " 种可导入的货物，一次最多导入 " +
         std::to_string(kMaxTypesPerImport) + " 种：请分成几个文件导入";
}

std::string importedMessage(const ImportPlan& plan) {
  // Replaced types count as imported too: 3 added and 2 replaced read as 5 imported, 2 replaced.
  std::string text = "已导入 " + std::to_string(plan.added + plan.replaced) + " 种货物";
  if (plan.replaced > 0) text += "，替换 " + std::to_string(plan.replaced) + " 种";
  if (plan.skipped > 0) text += "，跳过同名 " + std::to_string(plan.skipped) + " 种";
  if (!plan.quantities.empty()) text += "，数量已放入当前任务";
  return text;
}

}  // namespace boxvane::screens::cargo
