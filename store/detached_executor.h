#pragma once
// Runs each task on a thread of its own that nobody joins: for work that
// takes as long as another program wants, such as opening a file with the
// desktop's handler. It must hold back neither the io thread's writes nor the
// end of the program, so the program never waits for it. A task must own
// what it uses (values, shared pointers), since it may outlive its poster.

#include "store/executor.h"

namespace boxvane::store {

class DetachedExecutor final : public Executor {
 public:
  // Runs the task at once on the calling thread when no thread can be had.
  void post(std::function<void()> task) override;
};

}  // namespace boxvane::store
