/*
 * Keeps an id and name behind a shared pointer to const texts, so copying an identity copies no
 * string. The pool searches by id, then by name, and returns a copy that shares the stored texts.
 */
#include "model/box_identity.h"

namespace boxvane {

BoxIdentity::BoxIdentity(std::string id, std::string name)
    : texts_(std::make_shared<const Texts>(Texts{std::move(id), std::move(name)})) {}

bool BoxIdentity::operator==(const BoxIdentity& other) const {
  // Also covers two default identities, whose pointers are both null.
  if (texts_ == other.texts_) return true;
  return id() == other.id() && name() == other.name();
}

const std::string& BoxIdentity::empty() {
  static const std::string kEmpty;
  return kEmpty;
}

BoxIdentity BoxIdentityPool::get(std::string_view id, std::string_view name) {
  auto found = byId_.find(id);
  if (found == byId_.end()) found = byId_.emplace(std::string(id), std::vector<BoxIdentity>{}).first;
  for (const BoxIdentity& known : found->second) {
    if (known.name() == name) return known;
  }
  // One id may hold several names, each with its own entry.
  return found->second.emplace_back(std::string(id), std::string(name));
}

}  // namespace boxvane
