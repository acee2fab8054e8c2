// The pool under the parallel searches: every task runs once, results come
// back in index order, batches nest without tying up threads, and a failure
// surfaces as the lowest failed index would in a plain loop.

#include "engine/work_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_tuning.h"

namespace boxvane::engine {
namespace {

TEST(WorkPool, EveryTaskRunsOnceAndResultsKeepTheirIndex) {
  for (const int threads : {1, 2, 4, 9}) {
    SCOPED_TRACE(threads);
    WorkPool pool(threads);
    EXPECT_EQ(pool.threads(), std::max(threads, 1));
    std::vector<std::atomic<int>> runs(50);
    const std::vector<std::size_t> squares = mapOnPool(pool, runs.size(), [&](std::size_t i) {
      ++runs[i];
      return i * i;
    });
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].load(), 1) << i;
      EXPECT_EQ(squares[i], i * i) << i;
    }
  }
}

// A task that runs a batch of its own, as a container type's search does
// inside the loop over types; more outer tasks than threads.
TEST(WorkPool, NestedBatchesFinishOnFewThreads) {
  for (const int threads : {1, 2, 3}) {
    SCOPED_TRACE(threads);
    WorkPool pool(threads);
    const std::vector<int> sums = mapOnPool(pool, 5, [&](std::size_t outer) {
      const std::vector<int> parts = mapOnPool(
          pool, 7, [&](std::size_t inner) { return static_cast<int>(outer * 10 + inner); });
      int sum = 0;
      for (const int p : parts) sum += p;
      return sum;
    });
    for (std::size_t outer = 0; outer < sums.size(); ++outer) {
      EXPECT_EQ(sums[outer], static_cast<int>(outer * 70 + 21)) << outer;
    }
  }
}

// With two threads, two tasks of one batch do run at the same time: each
// waits until the other has started.
TEST(WorkPool, TasksOfABatchOverlap) {
  WorkPool pool(2);
  std::mutex mutex;
  std::condition_variable both;
  int started = 0;
  bool overlapped = true;
  pool.forEach(2, [&](std::size_t) {
    std::unique_lock lock(mutex);
    ++started;
    both.notify_all();
    if (!both.wait_for(lock, std::chrono::seconds(30), [&] { return started == 2; })) {
      overlapped = false;
    }
  });
  EXPECT_TRUE(overlapped);
}

struct Failure : std::runtime_error {
  explicit Failure(std::size_t at) : std::runtime_error(std::to_string(at)) {}
};

TEST(WorkPool, TheLowestFailedIndexIsRethrown) {
  struct Case {
    int threads;
    std::set<std::size_t> failing;
    std::string expected;
  };
  const Case cases[] = {
      {1, {3}, "3"}, {1, {2, 5}, "2"}, {4, {3}, "3"}, {4, {5, 2, 9}, "2"}, {4, {0, 1}, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threads);
    WorkPool pool(c.threads);
    std::vector<std::atomic<bool>> ran(12);
    try {
      pool.forEach(ran.size(), [&](std::size_t i) {
        ran[i] = true;
        if (c.failing.count(i) != 0) throw Failure(i);
      });
      ADD_FAILURE() << "nothing thrown";
    } catch (const Failure& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
    // Everything before the first failure ran, as in a plain loop.
    for (std::size_t i = 0; i < std::stoul(c.expected); ++i) EXPECT_TRUE(ran[i]) << i;
    // The pool is still usable afterwards.
    std::atomic<int> count = 0;
    pool.forEach(6, [&](std::size_t) { ++count; });
    EXPECT_EQ(count.load(), 6);
  }
}

TEST(WorkPool, ThreadCountOfATuning) {
  const int hardware =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxAutoThreads);
  struct Case {
    int requested;
    int expected;
  };
  const Case cases[] = {
      {1, 1},
      {2, 2},
      {7, 7},
      {kMaxThreads, kMaxThreads},
      {kMaxThreads + 1, kMaxThreads},
      {0, hardware},
      {-3, hardware},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(threadCount({.threads = c.requested}), c.expected) << c.requested;
  }
  EXPECT_EQ(threadCount({}), 1);
}

}  // namespace
}  // namespace boxvane::engine
