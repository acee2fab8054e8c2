/*
 * Callbacks live in a map keyed by ids that only grow, so walking the map follows the order of
 * subscription. A token holds its id and a weak link to the set, and resetting it erases that
 * entry.
 */
#include "store/listeners.h"

#include <vector>

namespace boxvane::store {

Subscription::Subscription(Subscription&& other) noexcept
    : set_(std::move(other.set_)), id_(other.id_) {
  other.id_ = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    reset();
    set_ = std::move(other.set_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void Subscription::reset() {
  if (auto set = set_.lock()) set->remove(id_);
  set_.reset();
  id_ = 0;
}

Subscription ListenerSet::add(Listener listener) {
  const std::uint64_t id = nextId_++;
  listeners_.emplace(id, std::make_shared<Listener>(std::move(listener)));
  return Subscription(weak_from_this(), id);
}

void ListenerSet::remove(std::uint64_t id) { listeners_.erase(id); }

void ListenerSet::notify() {
  // The set may be destroyed by a listener (a view closing the window);
  // hold it until the round is over.
  const auto self = shared_from_this();
  // Weak copies let a callback removed mid-round be freed, while the locked pointer keeps the
  // running one alive even if it unsubscribes itself.
  std::vector<std::pair<std::uint64_t, std::weak_ptr<Listener>>> round;
  for (const auto& [id, listener] : listeners_) round.emplace_back(id, listener);
  for (const auto& [id, weak] : round) {
    if (!listeners_.count(id)) continue;
    if (auto listener = weak.lock()) (*listener)();
  }
}

}  // namespace boxvane::store
