// The budget rule of a search's trials, one by one and in parallel, on a
// clock that moves only when a trial says so: which trials start, which
// count, and which result is kept.

#include "engine/trial_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/work_pool.h"

namespace boxvane::engine {
namespace {

constexpr TrialGate O = TrialGate::opensLoop;
constexpr TrialGate A = TrialGate::afterCheck;

// A monotonic clock set by hand; safe to read from any thread.
class HandClock final : public Clock {
 public:
  LocalDateTime nowLocal() const override { return {2024, 5, 6, 7, 8, 9, 0}; }
  std::int64_t epochMicros() const override { return 0; }
  std::int64_t monotonicMicros() const override { return micros_.load(); }
  void advanceMs(std::int64_t ms) const { micros_ += ms * 1000; }
  void setMs(std::int64_t ms) const { micros_ = ms * 1000; }

 private:
  mutable std::atomic<std::int64_t> micros_{0};
};

// What a schedule did: the trials that started, the clock at each start,
// and the keep and drop calls in the order they came.
struct Record {
  std::mutex mutex;
  std::vector<std::size_t> started;
  std::vector<std::int64_t> startMs;
  std::vector<std::size_t> kept;
  std::vector<std::size_t> dropped;
};

TrialActions recording(Record& record, const Stopwatch& watch,
                       const std::function<void(std::size_t)>& work) {
  return {
      .run =
          [&record, &watch, work](std::size_t i) {
            {
              const std::lock_guard lock(record.mutex);
              record.started.push_back(i);
              record.startMs.push_back(watch.elapsedMs());
            }
            work(i);
          },
      .keep = [&record](std::size_t i) { record.kept.push_back(i); },
      .drop = [&record](std::size_t i) { record.dropped.push_back(i); },
  };
}

std::vector<std::size_t> sorted(std::vector<std::size_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// One by one, each trial moves the clock on by its duration; this is the
// rule of the sequential searches, checked after each trial.
TEST(TrialSchedule, OneByOneStopsALoopAfterTheTrialThatEndsPastTheBudget) {
  struct Case {
    const char* name;
    std::vector<TrialGate> gates;
    std::vector<std::int64_t> durationsMs;
    std::int64_t budgetMs;
    std::vector<std::size_t> ran;
  };
  const std::vector<Case> cases = {
      {"never reached", {O, A, A, O, A}, {5, 5, 5, 5, 5}, 100, {0, 1, 2, 3, 4}},
      {"equal is not past", {O, A, A}, {5, 5, 5}, 15, {0, 1, 2}},
      {"past in the first loop", {O, A, A, O, A}, {5, 5, 5, 5, 5}, 7, {0, 1, 3}},
      {"every loop opens once", {O, A, O, A, O}, {50, 1, 1, 1, 1}, 10, {0, 2, 4}},
      {"a loop opened by a check stops with the one before",
       {O, A, A, A, A},
       {5, 5, 5, 5, 5},
       12,
       {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HandClock clock;
    const Stopwatch watch(clock);
    Record record;
    WorkPool pool(1);
    runTrials(pool, c.gates, {.watch = watch, .budgetMs = c.budgetMs},
              recording(record, watch, [&](std::size_t i) { clock.advanceMs(c.durationsMs[i]); }));
    EXPECT_EQ(record.started, c.ran);
    EXPECT_EQ(record.kept, c.ran);
    EXPECT_EQ(record.dropped, std::vector<std::size_t>{});
  }
}

// Within the budget every trial runs and counts whatever the threads, and
// the keep calls come in trial order, so the lowest score, the earliest on
// ties, is the one-by-one choice.
TEST(TrialSchedule, WithinTheBudgetEveryTrialCountsInOrder) {
  const std::vector<TrialGate> gates = {O, A, A, A, A, A, O, A, A, O, A, O, A};
  const std::vector<std::int64_t> scores = {9, 7, 8, 7, 3, 5, 3, 4, 3, 6, 2, 2, 8};
  for (const int threads : {1, 2, 4, 8}) {
    SCOPED_TRACE(threads);
    const HandClock clock;
    const Stopwatch watch(clock);
    WorkPool pool(threads);
    Record record;
    runTrials(pool, gates, {.watch = watch, .budgetMs = 20000},
              recording(record, watch, [&](std::size_t) { clock.advanceMs(100); }));
    std::vector<std::size_t> all(gates.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    EXPECT_EQ(sorted(record.started), all);
    EXPECT_EQ(record.kept, all);
    EXPECT_TRUE(record.dropped.empty());

    const std::size_t best = bestTrial<std::size_t>(
        pool, gates, {.watch = watch, .budgetMs = 1'000'000}, [&](std::size_t i) {
          return ScoredResult<std::size_t>{i, scores[i]};
        });
    EXPECT_EQ(best, 10u);
  }
}

// Four threads: trials 1 to 3 start while trial 0 still runs, within the
// budget; trial 0 then ends past it. No trial starts after that, trials 1
// to 3 do not count (the check after trial 0 failed), and the next loop's
// first trial runs as it must.
TEST(TrialSchedule, InParallelNoTrialStartsOnceTheBudgetIsExceeded) {
  const std::vector<TrialGate> gates = {O, A, A, A, A, A, O, A};
  const HandClock clock;
  const Stopwatch watch(clock);
  WorkPool pool(4);
  Record record;
  std::mutex mutex;
  std::condition_variable changed;
  int followersStarted = 0;
  bool firstEnded = false;
  bool timedOut = false;
  auto waitFor = [&](std::unique_lock<std::mutex>& lock, auto done) {
    if (!changed.wait_for(lock, std::chrono::seconds(30), done)) timedOut = true;
  };

  runTrials(pool, gates, {.watch = watch, .budgetMs = 10},
            recording(record, watch, [&](std::size_t i) {
              std::unique_lock lock(mutex);
              if (i == 0) {
                waitFor(lock, [&] { return followersStarted == 3; });
                clock.setMs(25);
                firstEnded = true;
                changed.notify_all();
              } else if (i <= 3) {
                ++followersStarted;
                changed.notify_all();
                waitFor(lock, [&] { return firstEnded; });
              }
            }));

  ASSERT_FALSE(timedOut);
  EXPECT_EQ(sorted(record.started), (std::vector<std::size_t>{0, 1, 2, 3, 6}));
  for (std::size_t k = 0; k < record.started.size(); ++k) {
    if (gates[record.started[k]] == A) {
      EXPECT_LE(record.startMs[k], 10) << "trial " << record.started[k];
    }
  }
  EXPECT_EQ(record.kept, (std::vector<std::size_t>{0, 6}));
  EXPECT_EQ(sorted(record.dropped), (std::vector<std::size_t>{1, 2, 3}));
}

// A trial that throws ends the search with its exception: one by one the
// later trials never run, and in parallel only those already under way when
// it threw may still finish.
TEST(TrialSchedule, AThrowEndsTheSearch) {
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    const HandClock clock;
    const Stopwatch watch(clock);
    WorkPool pool(threads);
    std::mutex mutex;
    std::condition_variable changed;
    bool thrown = false;
    std::set<std::size_t> ran;
    const std::vector<TrialGate> gates(40, O);
    const TrialActions actions{
        .run =
            [&](std::size_t i) {
              std::unique_lock lock(mutex);
              ran.insert(i);
              if (i == 2) {
                thrown = true;
                changed.notify_all();
                throw std::runtime_error("stop");
              }
              // Later trials hold their thread until the throw, and a while
              // after it: the throw reaches the schedule only once trial 2
              // has unwound, and a busy machine may hold that thread back
              // while released trials would run through the rest.
              if (i > 2) {
                changed.wait(lock, [&] { return thrown; });
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
            },
        .keep = [](std::size_t) {},
        .drop = [](std::size_t) {},
    };
    EXPECT_THROW(runTrials(pool, gates, {.watch = watch, .budgetMs = 20000}, actions),
                 std::runtime_error);
    if (threads == 1) {
      EXPECT_EQ(ran, (std::set<std::size_t>{0, 1, 2}));
    } else {
      EXPECT_LT(ran.size(), gates.size());
    }
  }
}

}  // namespace
}  // namespace boxvane::engine
