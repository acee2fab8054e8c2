#include "store/worker_entry.h"

#include <utility>

#include "engine/worker.h"

namespace boxvane::store {
namespace {

class IgnoredProgress final : public engine::ProgressSink {
 public:
  void onProgress(const engine::SearchProgress&) override {}
};

}  // namespace

std::string runEngineJob(const std::string& jobText, std::stop_token stop,
                         engine::ProgressSink& progress) {
  // The engine reads the token itself (see CancelToken for why no
  // std::stop_callback forwards it).
  const engine::SearchHooks hooks{.progress = &progress,
                                  .cancel = engine::CancelToken(std::move(stop))};
  return engine::runWorkerJob(jobText, hooks, {.threads = 0});
}

engine::ProgressSink& ignoredProgress() {
  // Stateless, so sharing it is harmless.
  static IgnoredProgress sink;
  return sink;
}

}  // namespace boxvane::store
