/*
 * Compares the records a job document carries with the libraries and words the outcome of opening
 * it. Each carried record ends up in one of three groups: matched to a library record by content,
 * new, or changed, meaning its id is known but no free record has its content. openJob() acts on
 * these groups and fills the counts from which the message is made.
 */
#include "store/job_opening.h"

#include <set>

namespace boxvane::store {
namespace {

// Picks the library record for `record`: the same id with the same
// content, else another record with the same content not taken yet.
template <typename Record, typename Same>
const Record* matching(const Record& record, const std::vector<Record>& library,
                       const std::set<std::string>& taken, Same same) {
  // The same id goes first, so that a record is not tied to a twin elsewhere in the list while its
  // own entry is there.
  for (const Record& own : library) {
    if (own.id() == record.id() && same(own, record) && !taken.contains(own.id())) return &own;
  }
  for (const Record& own : library) {
    if (same(own, record) && !taken.contains(own.id())) return &own;
  }
  return nullptr;
}

template <typename Record>
bool hasId(const std::vector<Record>& library, const std::string& id) {
  for (const Record& own : library) {
    if (own.id() == id) return true;
  }
  return false;
}

template <typename Record, typename Same>
void matchAll(const std::vector<Record>& carried, const std::vector<Record>& library, Same same,
              std::map<std::string, std::string>& ids, std::vector<Record>& fresh,
              std::vector<Record>& changed) {
  // Each library record is given out once, so two carried types with equal content stay two types.
  // If the library has only x with that content, the first maps to x and the second is treated as
  // new or changed.
  std::set<std::string> taken;
  for (const Record& record : carried) {
    if (const Record* own = matching(record, library, taken, same)) {
      ids[record.id()] = own->id();
      taken.insert(own->id());
    } else if (hasId(library, record.id())) {
      changed.push_back(record);
    } else {
      fresh.push_back(record);
    }
  }
}

std::string countText(int n, const char* what) { return std::to_string(n) + " 种" + what; }

}  // namespace

bool sameCargo(const BoxType& a, const BoxType& b) {
  BoxType::Fields fa = a.fields();
  BoxType::Fields fb = b.fields();
  // Id and update time are levelled before comparing, since they differ between machines for the
  // same cargo.
  fa.id = fb.id;
  fa.updatedAt = fb.updatedAt;
  return BoxType(std::move(fa)) == BoxType(std::move(fb));
}

bool sameContainer(const ContainerSpec& a, const ContainerSpec& b) {
  ContainerSpec::Fields fa = a.fields();
  ContainerSpec::Fields fb = b.fields();
  fa.id = fb.id;
  // A user's copy of a built-in type differs in this flag but packs the same, so it does not count
  // as a difference.
  fa.builtIn = fb.builtIn;
  return fa == fb;
}

JobMatch matchJob(const JobDocument& document, const std::vector<BoxType>& cargo,
                  const std::vector<ContainerSpec>& containers) {
  JobMatch match;
  matchAll(document.cargo, cargo, sameCargo, match.cargoIds, match.newCargo, match.changedCargo);
  matchAll(document.containers, containers, sameContainer, match.containerIds,
           match.newContainers, match.changedContainers);
  return match;
}

std::string jobOpenedText(const JobOpened& opened, const std::string& fileName) {
  std::string text = "已打开任务「" + fileName + "」";
  std::vector<std::string> added;
  // Copies are additions for the user too: 2 added and 1 copied types with 1 container read "已添加 3
  // 种货物、1 种柜型到库中".
  if (opened.addedCargo + opened.copiedCargo > 0) {
    added.push_back(countText(opened.addedCargo + opened.copiedCargo, "货物"));
  }
  if (opened.addedContainers > 0) added.push_back(countText(opened.addedContainers, "柜型"));
  if (!added.empty()) {
    // `added` holds at most two entries, cargo before containers, so front and back cover it.
    text += "，已添加 " + added.front() + (added.size() > 1 ? "、" + added.back() : "") + "到库中";
  }
  if (opened.droppedCargo > 0) {
    text += "；" + countText(opened.droppedCargo, "货物") + "不在货物库中，已去掉这些货物行";
  }
  if (opened.droppedContainers > 0) {
    text += "；" + countText(opened.droppedContainers, "柜型") + "不在柜型库中，已从候选柜型去掉";
  }
  const int library = opened.libraryCargo + opened.libraryContainers;
  if (library > 0) text += "；" + std::to_string(library) + " 种按库中的同 ID 版本计算";
  return text;
}

}  // namespace boxvane::store
