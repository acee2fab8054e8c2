#pragma once
// A loaded store on a fresh data folder of its own, with inline executors so
// every write and notification has happened when an operation returns.

#include <memory>

#include "store/app_store.h"
#include "store/executor.h"
#include "store/start_up.h"
#include "tests/storage/test_folder.h"

namespace boxvane::testing {

class UiStore {
 public:
  UiStore() { restart(); }

  store::AppStore& operator*() { return *store_; }
  store::AppStore* operator->() { return store_.get(); }
  const ProfileFolder& profile() const { return profile_; }

  // A new store that starts up from what the old one left on disk.
  void restart() {
    store_.reset();
    store_ = std::make_unique<store::AppStore>(profile_.folder, io_, ui_);
    store_->finishLoading(store::readStartState(*profile_.folder));
  }

 private:
  ProfileFolder profile_;
  store::InlineExecutor io_;
  store::InlineExecutor ui_;
  std::unique_ptr<store::AppStore> store_;
};

}  // namespace boxvane::testing
