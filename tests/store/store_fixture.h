#pragma once
// A store over a scratch data folder, with executors the test controls.

#include <deque>
#include <functional>
#include <memory>

#include "model/box_type.h"
#include "store/app_store.h"
#include "store/start_up.h"
#include "tests/storage/test_folder.h"

namespace boxvane::store::testing {

// Holds posted tasks until the test runs them, so it can look at the state
// between an operation and its write.
class ManualExecutor final : public Executor {
 public:
  void post(std::function<void()> task) override { tasks_.push_back(std::move(task)); }
  std::size_t pending() const { return tasks_.size(); }
  // Runs tasks (and those they post) until none is left.
  void runAll() {
    while (!tasks_.empty()) {
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      task();
    }
  }

 private:
  std::deque<std::function<void()>> tasks_;
};

BoxType makeBox(const std::string& id, const std::string& name);
ContainerSpec makeContainer(const std::string& id, const std::string& name);
// A plan with one container, enough to tell "a plan" from "no plan".
PackingPlan makePlan(const std::string& name);

// A started store over a fresh data folder, everything inline.
struct StoreFixture {
  boxvane::testing::ProfileFolder files;
  InlineExecutor io;
  InlineExecutor ui;
  std::unique_ptr<AppStore> store;
  int notifications = 0;
  Subscription subscription;

  StoreFixture() = default;
  // Creates the store, counts its notifications and runs start-up.
  void start();
  // Start-up over a library of the given box types.
  void startWithBoxes(const std::vector<BoxType>& boxes);
};

}  // namespace boxvane::store::testing
