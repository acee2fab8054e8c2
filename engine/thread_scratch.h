#pragma once
// Working buffers kept per thread, so that a hot query allocates nothing once
// warm. Elsewhere a plain thread_local does this; mingw's runtime can free a
// thread's thread_local storage before the destructors of its objects run,
// and an engine worker then crashes as it ends. On Windows the buffers hang
// off a fiber-local slot instead, whose clean-up the system runs itself.

#ifdef _WIN32
#include <memory>
#endif

namespace boxvane::engine {

#ifdef _WIN32
namespace scratch_detail {
struct Held {
  virtual ~Held() = default;
};
template <class T>
struct HeldValue final : Held {
  T value{};
};
// A slot whose value, when set, is a Held that is deleted as its thread ends.
unsigned long newSlot();
Held* heldAt(unsigned long slot);
void hold(unsigned long slot, std::unique_ptr<Held> held);
}  // namespace scratch_detail
#endif

// One T per thread and per Tag; Tag keeps two buffers of the same type apart.
template <class T, class Tag = T>
T& threadScratch() {
#ifdef _WIN32
  using namespace scratch_detail;
  static const unsigned long slot = newSlot();
  if (Held* held = heldAt(slot)) return static_cast<HeldValue<T>*>(held)->value;
  auto fresh = std::make_unique<HeldValue<T>>();
  T& value = fresh->value;
  hold(slot, std::move(fresh));
  return value;
#else
  thread_local T value{};
  return value;
#endif
}

}  // namespace boxvane::engine
