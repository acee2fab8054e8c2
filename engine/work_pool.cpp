/*
 * Shares out the indexes of open batches among the workers and the threads inside forEach. The
 * bookkeeping is done under mutex_, which runOne releases while a task runs. wake_ serves two
 * kinds of waiter, workers looking for an open batch and callers waiting for their own to end,
 * hence notify_all.
 */
#include "engine/work_pool.h"

#include <algorithm>
#include <exception>

namespace boxvane::engine {

struct WorkPool::Batch {
  const std::function<void(std::size_t)>* task = nullptr;
  std::size_t count = 0;
  std::size_t next = 0;  // the next index to take up
  std::size_t done = 0;  // tasks taken up and finished (or skipped)
  bool failed = false;
  std::size_t failedIndex = 0;
  std::exception_ptr failure;
};

WorkPool::WorkPool(int threads) {
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

WorkPool::~WorkPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  workers_.clear();
}

bool WorkPool::runOne(std::unique_lock<std::mutex>& lock, Batch* preferred) {
  Batch* batch = nullptr;
  if (preferred != nullptr && preferred->next < preferred->count) {
    batch = preferred;
  } else if (!open_.empty()) {
    batch = open_.back();
  } else {
    return false;
  }
  const std::size_t index = batch->next++;
  if (batch->next == batch->count) std::erase(open_, batch);

  if (!batch->failed) {
    lock.unlock();
    std::exception_ptr failure;
    try {
      (*batch->task)(index);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    if (failure && (!batch->failed || index < batch->failedIndex)) {
      batch->failed = true;
      batch->failedIndex = index;
      batch->failure = failure;
    }
  }
  // If task 3 of 10 throws when indexes 0 to 4 are taken up, done grows by 5 for the skipped ones
  // and reaches 10 once those five have ended.
  if (batch->failed && batch->next < batch->count) {
    // Skip what is not taken up yet, as a loop would after the throw.
    batch->done += batch->count - batch->next;
    batch->next = batch->count;
    std::erase(open_, batch);
  }
  // The batch lives on forEach's stack and may be gone once the lock is released, so nothing may
  // touch it after this count.
  if (++batch->done == batch->count) wake_.notify_all();
  return true;
}

void WorkPool::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !open_.empty(); });
    // Stopping alone does not end a worker: it leaves only when no batch is open.
    if (open_.empty()) return;
    runOne(lock, nullptr);
  }
}

void WorkPool::forEach(std::size_t count, const std::function<void(std::size_t)>& task) {
  if (workers_.empty()) {
    for (std::size_t i = 0; i < count; ++i) task(i);
    return;
  }
  if (count == 0) return;
  Batch batch;
  batch.task = &task;
  batch.count = count;
  std::unique_lock lock(mutex_);
  open_.push_back(&batch);
  wake_.notify_all();
  while (batch.done < batch.count) {
    if (!runOne(lock, &batch)) wake_.wait(lock);
  }
  if (batch.failure) std::rethrow_exception(batch.failure);
}

}  // namespace boxvane::engine
