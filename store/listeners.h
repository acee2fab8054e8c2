#pragma once
// The store's listeners: plain callbacks, each held by a token that
// unsubscribes when destroyed.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace boxvane::store {

class ListenerSet;

// Unsubscribes on destruction; movable, not copyable. Outliving the store is
// harmless.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<ListenerSet> set, std::uint64_t id) : set_(std::move(set)), id_(id) {}
  ~Subscription() { reset(); }
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  void reset();

 private:
  std::weak_ptr<ListenerSet> set_;
  std::uint64_t id_ = 0;
};

class ListenerSet : public std::enable_shared_from_this<ListenerSet> {
 public:
  using Listener = std::function<void()>;

  Subscription add(Listener listener);
  void remove(std::uint64_t id);
  // Calls every listener in order of subscription. A listener may subscribe
  // or unsubscribe others meanwhile: one removed before its turn is skipped,
  // one added is first called at the next notification.
  void notify();
  std::size_t size() const { return listeners_.size(); }

 private:
  std::map<std::uint64_t, std::shared_ptr<Listener>> listeners_;
  std::uint64_t nextId_ = 1;
};

}  // namespace boxvane::store
