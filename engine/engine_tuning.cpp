#include "engine/engine_tuning.h"

#include <algorithm>
#include <thread>

namespace boxvane::engine {

int threadCount(const EngineTuning& tuning) {
  if (tuning.threads > 0) return std::min(tuning.threads, kMaxThreads);
  // 0 when the machine does not say.
  const auto hardware = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(hardware, 1, kMaxAutoThreads);
}

}  // namespace boxvane::engine
