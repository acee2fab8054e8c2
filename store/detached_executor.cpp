#include "store/detached_executor.h"

#include <exception>
#include <system_error>
#include <thread>

namespace boxvane::store {

void DetachedExecutor::post(std::function<void()> task) {
  auto run = [](std::function<void()> work) {
    try {
      work();
    } catch (const std::exception&) {
      // Nobody waits for this thread, so nobody could hear of its failure.
    }
  };
  try {
    std::thread(run, task).detach();
  } catch (const std::system_error&) {
    run(std::move(task));
  }
}

}  // namespace boxvane::store
