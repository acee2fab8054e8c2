#pragma once
// A small pool of threads for one computation's independent trials. The
// thread that waits for a batch works on queued tasks meanwhile, so a task
// may itself run a batch (a container type's search inside the loop over
// candidate types) without tying up a thread in waiting.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace boxvane::engine {

class WorkPool {
 public:
  // `threads` counts every thread that runs tasks, the caller of forEach
  // included; below 2 there are no workers and forEach is a plain loop.
  explicit WorkPool(int threads);
  // Joins the workers; forEach must not be running.
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  // Calls task(0) .. task(count - 1), each once; they are taken up in index
  // order and may run at the same time. Returns when all that were taken up
  // have finished. After a task throws, tasks not yet taken up are skipped,
  // and the exception of the lowest failed index is rethrown, so a failure
  // surfaces as it would in a plain loop.
  void forEach(std::size_t count, const std::function<void(std::size_t)>& task);

 private:
  struct Batch;

  // Takes up one task, of `preferred` when it has any left, else of the
  // newest batch; false when nothing is left to take up. Called locked.
  bool runOne(std::unique_lock<std::mutex>& lock, Batch* preferred);
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Batch*> open_;  // batches with tasks not yet taken up, oldest first
  bool stopping_ = false;
  std::vector<std::jthread> workers_;
};

// The results of fn(0) .. fn(count - 1) in index order, computed on the pool.
template <class Fn>
auto mapOnPool(WorkPool& pool, std::size_t count, Fn fn) {
  using Result = decltype(fn(std::size_t{0}));
  std::vector<std::optional<Result>> slots(count);
  pool.forEach(count, [&](std::size_t i) { slots[i].emplace(fn(i)); });
  std::vector<Result> results;
  results.reserve(count);
  for (auto& slot : slots) results.push_back(std::move(*slot));
  return results;
}

}  // namespace boxvane::engine
