#pragma once
// A loaded store for screen tests: a fresh data folder under /tmp behind a
// fake environment, inline executors (so every operation has notified when
// it returns), and small makers of box types.

#include <string>
#include <vector>

#include "model/box_type.h"
#include "model/pack_options.h"
#include "store/app_store.h"
#include "store/executor.h"
#include "tests/storage/test_folder.h"

namespace boxvane::testing {

class UiStore {
 public:
  explicit UiStore(std::vector<BoxType> boxes = {},
                   PackOptions options = PackOptions::initial());

  store::AppStore& operator*() { return store_; }
  store::AppStore* operator->() { return &store_; }
  store::AppStore& get() { return store_; }

 private:
  ProfileFolder folder_;
  store::InlineExecutor io_;
  store::InlineExecutor ui_;
  store::AppStore store_;
};

// Real and loading size in centimetres, gross weight in kilograms.
BoxType makeBox(const std::string& name, double lengthCm = 60, double widthCm = 40,
                double heightCm = 40, double grossKg = 18);

// The folder Qt wants for its runtime files under the offscreen platform.
void makeRuntimeFolder();

// Runs the deletions that widgets asked for with deleteLater().
void flushDeletions();

PackOptions optionsWithMode(PackingMode mode);

}  // namespace boxvane::testing
