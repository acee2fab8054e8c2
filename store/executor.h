#pragma once
// Where the store's work runs: `io` for file writes (one background thread,
// first in first out) and `ui` for everything that touches the store.

#include <functional>

namespace boxvane::store {

class Executor {
 public:
  virtual ~Executor() = default;
  // Runs `task` later (or now, for an inline executor). Callable from any thread.
  virtual void post(std::function<void()> task) = 0;
};

// Runs each task at once on the calling thread: tests and the command line
// get synchronous, deterministic stores.
class InlineExecutor final : public Executor {
 public:
  void post(std::function<void()> task) override { task(); }
};

}  // namespace boxvane::store
