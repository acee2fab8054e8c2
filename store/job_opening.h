#pragma once
// How the records a job file carries meet this machine's libraries. A cargo
// type or container is the library's own when a library record has its
// content (everything but the id and, for cargo, the time of the last edit):
// the same id first, else any record not yet taken. What is left is new (no
// library record has its id) or changed (one has, with other content); the
// user decides whether those are added, and nothing changes before.

#include <map>
#include <string>
#include <vector>

#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/job_document.h"

namespace boxvane::store {

bool sameCargo(const BoxType& a, const BoxType& b);
bool sameContainer(const ContainerSpec& a, const ContainerSpec& b);

struct JobMatch {
  std::map<std::string, std::string> cargoIds;      // file id -> library id
  std::map<std::string, std::string> containerIds;  // likewise
  std::vector<BoxType> newCargo;
  std::vector<BoxType> changedCargo;  // added as copies with a new id
  std::vector<ContainerSpec> newContainers;
  std::vector<ContainerSpec> changedContainers;

  bool needsAnswer() const {
    return !newCargo.empty() || !changedCargo.empty() || !newContainers.empty() ||
           !changedContainers.empty();
  }
};

// `containers` is the whole container library (built-in types included).
JobMatch matchJob(const JobDocument& document, const std::vector<BoxType>& cargo,
                  const std::vector<ContainerSpec>& containers);

// What opening a job did, for the message after it.
struct JobOpened {
  int addedCargo = 0;         // new to the library, with their own id
  int copiedCargo = 0;        // changed ones, added as copies
  int droppedCargo = 0;       // lines left out: the types were not added
  int libraryCargo = 0;       // changed ones not added: the library's version is used
  int addedContainers = 0;    // new and changed candidates added
  int droppedContainers = 0;  // candidates left out
  int libraryContainers = 0;  // changed candidates not added

  bool operator==(const JobOpened&) const = default;
};

// "已打开任务「a.json」", then what was added and what was left out:
// "，已添加 2 种货物、1 种柜型到库中" / "；3 种货物不在货物库中，已去掉这些货物行" ...
std::string jobOpenedText(const JobOpened& opened, const std::string& fileName);

}  // namespace boxvane::store
