#include "store/worker_entry.h"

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
  engine::StopFlag flag;
  // Runs at once when the stop came first, else on the thread that asks.
  const std::stop_callback forward(stop, [&flag] { flag.request(); });
  const engine::SearchHooks hooks{.progress = &progress, .cancel = engine::CancelToken(flag)};
  return engine::runWorkerJob(jobText, hooks, {.threads = 0});
}

engine::ProgressSink& ignoredProgress() {
  // Stateless, so sharing it is harmless.
  static IgnoredProgress sink;
  return sink;
}

}  // namespace boxvane::store
