// compute() on a real worker thread. Answers come back through a UI executor
// that the test thread pumps, so every store change happens on this thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_limits.h"
#include "engine/worker.h"
#include "storage/library_files.h"
#include "store/worker_compute_runner.h"
#include "tests/model/fake_clock.h"
#include "tests/store/store_fixture.h"

namespace boxvane::store {
namespace {

using namespace std::chrono_literals;
// A limit, not a delay: the waits below return as soon as their condition holds, so a passing run
// does not spend it.
constexpr auto kPatience = 60s;  // generous: a stalled worker fails the test, not the run

// Tasks posted from any thread wait here until the test thread runs them.
class PumpedExecutor final : public Executor {
 public:
  void post(std::function<void()> task) override {
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    // Notified after the lock is released, so the woken test thread does not run straight into a
    // mutex still held here.
    posted_.notify_all();
  }

  // Runs tasks as they arrive until `done` holds; false when it still does
  // not after the timeout.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // `done` is asked without the lock because it may take mutex_ itself, as the one in
    // runPending() does, and std::mutex cannot be locked twice by one thread.
    while (!done()) {
      std::unique_lock lock(mutex_);
      // The predicate is checked before sleeping, so a task posted between the look at `done` and
      // this wait is not missed.
      if (!posted_.wait_until(lock, deadline, [this] { return !tasks_.empty(); })) return done();
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      // The task runs unlocked: it may post again or ask for pending(), and worker threads must be
      // able to post while it runs.
      lock.unlock();
      task();
    }
    return true;
  }

  // Also runs tasks that the tasks themselves post, but does not wait for threads that have yet to
  // post. It never sleeps: while the queue is not empty there is a task to take, and the test
  // thread is the one that removes them.
  void runPending() {
    runUntil([this] {
      std::lock_guard lock(mutex_);
      return tasks_.empty();
    });
  }

  std::size_t pending() {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  // First in, first out, so a progress record posted before an answer is delivered before it.
  std::deque<std::function<void()>> tasks_;
};

// Waits, holding `lock` between looks, until `done` holds or `stop` is
// requested; false when neither comes within kPatience. It looks every
// millisecond instead of using the stop_token waits of
// condition_variable_any, which can sleep forever on Windows (see
// engine::CancelToken).
bool waitUntilDoneOrStopped(std::condition_variable& changed, std::unique_lock<std::mutex>& lock,
                            const std::stop_token& stop, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // `done` is called with the lock held, so it can read fields guarded by the same mutex and must
  // not lock that mutex again.
  while (!done() && !stop.stop_requested()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Gives up the mutex while it sleeps, which lets release() set its flag. A notify ends the nap
    // early; a stop request sends none and is seen at the next look.
    changed.wait_for(lock, 1ms);
  }
  // True covers both endings, so a caller that needs to know which one came asks the token.
  return true;
}

// A worker entry that holds the job until the test releases it or a stop is
// requested, then answers with the engine's own answer.
class HeldEntry {
 public:
  // The returned function keeps `this`, so the object has to outlive every thread that runs it.
  WorkerEntry entry() {
    return [this](const std::string& job, std::stop_token stop, engine::ProgressSink&) {
      {
        std::unique_lock lock(mutex_);
        // Counted and announced before the wait, so waitForCalls() returning true means the worker
        // is inside the job, not merely that compute() was called.
        ++calls_;
        changed_.notify_all();
        waitUntilDoneOrStopped(changed_, lock, stop, [this] { return released_; });
        // Recorded under the lock because the test thread reads it through sawStop().
        sawStop_ = stop.stop_requested();
      }
      // Ends a stopped job with the same exception that runEngineJob throws for one.
      if (sawStop_) throw ComputationStopped();
      return engine::runWorkerJob(job);
    };
  }
  // `n` counts calls since construction, not since the last wait. A call made before this wait
  // counts too.
  bool waitForCalls(int n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return calls_ >= n; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    // Stays set, so later calls go through without being held. The second run in
    // ASecondComputeWhileOneRunsDoesNothing depends on this.
    released_ = true;
    changed_.notify_all();
  }
  int calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  bool sawStop() {
    std::lock_guard lock(mutex_);
    return sawStop_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int calls_ = 0;
  bool released_ = false;
  bool sawStop_ = false;
};

// Keeps every job text the worker was given, then runs the engine.
struct RecordingEntry {
  std::mutex mutex;
  // Written under the mutex on the worker thread. The tests read it without the lock, which holds
  // because they do so after the run has ended or when none began.
  std::vector<std::string> jobs;

  WorkerEntry entry() {
    return [this](const std::string& job, std::stop_token stop, engine::ProgressSink& progress) {
      {
        std::lock_guard lock(mutex);
        jobs.push_back(job);
      }
      return runEngineJob(job, std::move(stop), progress);
    };
  }
};

// Member order matters, since destruction runs in reverse: the subscription goes before the vector
// its callback fills, and the store goes before the executors and the folder it was built on. A
// worker that is still running when the store goes can then still post its answer to `ui`.
struct ComputeFixture {
  boxvane::testing::ProfileFolder files;
  InlineExecutor io;
  PumpedExecutor ui;
  std::unique_ptr<AppStore> store;
  // One entry per store notification, holding computing() at that moment. {true, false} therefore
  // means exactly two notifications, one with the run on and one with it over.
  std::vector<bool> computingAtNotify;
  Subscription subscription;

  // Over the sample library when `boxes` is empty.
  void start(const std::vector<BoxType>& boxes = {}) {
    // Written before the store exists, so that start-up finds the file when it loads the library.
    if (!boxes.empty()) files.put("boxes.json", storage::boxesFileText(boxes));
    store = std::make_unique<AppStore>(files.folder, io, ui);
    startUp(*store);
    // A fatal assertion needs a function that returns void, and on failure it leaves start()
    // alone, not the calling test.
    ASSERT_TRUE(ui.runUntil([this] { return store->loaded(); }));
    // Drained before subscribing, so that what loading left in the queue does not appear in
    // computingAtNotify.
    ui.runPending();
    subscription = store->subscribe([this] { computingAtNotify.push_back(store->computing()); });
  }
  // Returns at once when nothing is computing. Tasks queued behind the one that ended the run stay
  // queued, so tests that care about late messages call runPending() afterwards.
  bool waitForEnd() {
    return ui.runUntil([this] { return !store->computing(); });
  }
  // Needs a loaded library with at least one box, since front() of an empty one is undefined.
  const BoxType& firstBox() const { return store->boxes().front(); }
};

BoxType cube(const std::string& id, double edgeMm) {
  BoxType::Fields f = testing::makeBox(id, id).fields();
  f.realLengthMm = f.realWidthMm = f.realHeightMm = edgeMm;
  // Light enough that large counts add little weight: 300 of these cubes come to 3 kg.
  f.grossWeightKg = 0.01;
  return BoxType(f);
}

// Keys come in the object's iteration order, so comparing the result checks their order as well as
// their names. The list expected of the log event is not alphabetical.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(Compute, SampleBoxIsPlannedAndTheRunLogged) {
  struct Case {
    bool logEnabled;
    std::size_t events;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.logEnabled ? "log on" : "log off");
    // A new fixture for each case, so neither the log nor its file carries over from the other
    // one.
    ComputeFixture f;
    f.start();
    ASSERT_EQ(f.store->boxes().size(), 1u) << "a fresh library holds the sample box";
    const std::string id = f.firstBox().id();
    f.store->setUsageLogEnabled(c.logEnabled);
    f.ui.runPending();
    // Switching the log on or off may itself have written the file. With it removed, its presence
    // at the end shows what the run wrote.
    std::filesystem::remove(f.files.file("telemetry.json"));
    f.store->toggleBoxSelection(id);  // quantity 10
    boxvane::testing::FakeClock clock;
    installWorkerComputeRunner(
        *f.store,
        [&clock](const std::string& job, std::stop_token stop, engine::ProgressSink& progress) {
          // Advanced inside the job, thus between the start and the end of the run, so the
          // measured time does not depend on the speed of the machine.
          clock.monotonic += 1'234'567;  // the run takes 1.234567 s on the stopwatch
          return runEngineJob(job, std::move(stop), progress);
        },
        clock);

    f.store->compute();
    EXPECT_TRUE(f.store->computing());
    // Changed while the worker runs: the event takes the run's mode but the
    // quantity as it is when recorded.
    f.store->setQuantity(id, 7);
    ASSERT_TRUE(f.waitForEnd());

    // The message is evaluated only when the check fails, that is when an error exists, so the
    // empty optional is not dereferenced.
    EXPECT_FALSE(f.store->error().has_value()) << *f.store->error();
    ASSERT_TRUE(f.store->plan().has_value());
    const PackingPlan& plan = *f.store->plan();
    // One load per candidate, each with the quantity the job was sent with.
    ASSERT_EQ(plan.containers().size(), 3u);
    EXPECT_TRUE(plan.alternatives().empty()) << "alternatives travel beside the plan";
    for (const auto& load : plan.containers()) {
      // Ten, not seven: the job was built inside compute(), before setQuantity() changed the
      // store.
      EXPECT_EQ(load.placed().size(), 10u);
      for (const auto& box : load.placed()) EXPECT_EQ(box.boxId(), id);
    }

    const auto& events = f.store->usageLog().events();
    ASSERT_EQ(events.size(), c.events);
    EXPECT_EQ(f.files.get("telemetry.json").has_value(), c.logEnabled);
    if (!c.logEnabled) continue;
    EXPECT_EQ(events[0].name(), "plan_computed");
    const Json& props = events[0].props();
    EXPECT_EQ(keysOf(props), (std::vector<std::string>{"mode", "kinds", "quantity", "containers",
                                                       "utilization", "unplaced", "ms"}));
    EXPECT_EQ(props["mode"], "singleCargo");
    EXPECT_EQ(props["kinds"], 1);
    EXPECT_EQ(props["quantity"], 7);
    EXPECT_EQ(props["containers"], plan.containers().size());
    EXPECT_TRUE(props["utilization"].is_number_float());
    // Compared exactly: the event carries the plan's own double, neither rounded nor turned into
    // text.
    EXPECT_EQ(props["utilization"].get<double>(), plan.utilization());
    EXPECT_GT(plan.utilization(), 0);
    EXPECT_EQ(props["unplaced"], plan.unplacedCount());
    // 1,234,567 µs are 1234.567 ms. The fraction is cut off; rounding would give 1235.
    EXPECT_EQ(props["ms"], 1234);
    EXPECT_NE(f.files.get("telemetry.json")->find("plan_computed"), std::string::npos);
  }
}

TEST(Compute, NotifiesComputingThenDone) {
  ComputeFixture f;
  f.start();
  f.store->toggleBoxSelection(f.firstBox().id());
  // Leaves an error behind, so that its absence after compute() shows it was cleared.
  f.store->failComputation("earlier");
  installWorkerComputeRunner(*f.store);
  f.computingAtNotify.clear();

  f.store->compute();
  // The queue has not been pumped since compute(), so the start was notified from within the call
  // itself.
  EXPECT_EQ(f.computingAtNotify, std::vector<bool>{true});
  EXPECT_FALSE(f.store->error().has_value()) << "a new run clears the last error";
  ASSERT_TRUE(f.waitForEnd());
  EXPECT_EQ(f.computingAtNotify, (std::vector<bool>{true, false}));
  EXPECT_TRUE(f.store->plan().has_value());
}

TEST(Compute, SingleCargoWithoutQuantitiesPacksTheFirstSelectedInLibraryOrder) {
  ComputeFixture f;
  f.start({testing::makeBox("A", "Alpha"), testing::makeBox("B", "Beta")});
  f.store->toggleBoxSelection("B");  // selected first, but later in the library
  f.store->toggleBoxSelection("A");
  // Takes the quantities away but leaves both boxes selected, so the choice between them falls to
  // library order.
  f.store->clearQuantities();
  // The test relies on the starting mode instead of setting one, and stops here if that mode
  // differs.
  ASSERT_EQ(f.store->mode(), PackingMode::singleCargo);
  RecordingEntry worker;
  installWorkerComputeRunner(*f.store, worker.entry());

  f.store->compute();
  ASSERT_TRUE(f.waitForEnd());

  ASSERT_EQ(worker.jobs.size(), 1u);
  // Reads the recorded text back with the engine's decoder, so the checks are on what the worker
  // receives, not on the store's own state.
  const engine::Job job = engine::decodeJob(worker.jobs[0]);
  ASSERT_EQ(job.items.size(), 1u);
  EXPECT_EQ(job.items[0].box().id(), "A");
  EXPECT_EQ(job.items[0].quantity(), 0);
  EXPECT_EQ(job.items[0].priority(), 0);
  EXPECT_EQ(job.items[0].volumeRatio(), 1);
  EXPECT_EQ(job.candidates, f.store->candidateContainers());
  ASSERT_TRUE(f.store->plan().has_value()) << f.store->error().value_or("");
  EXPECT_GT(f.store->plan()->placedCount(), 0) << "quantity 0 fills as far as it goes";
}

TEST(Compute, NothingToComputeChangesNothing) {
  struct Case {
    const char* name;
    PackingMode mode;
    std::vector<std::string> select;
  };
  const Case cases[] = {
      {"one-type mode, nothing selected", PackingMode::singleCargo, {}},
      {"fleet mode, selected without quantities", PackingMode::multiCargo, {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComputeFixture f;
    f.start({testing::makeBox("A", "Alpha")});
    f.store->setMode(c.mode);
    for (const auto& id : c.select) f.store->toggleBoxSelection(id);
    f.store->clearQuantities();
    // Empties the queue first; otherwise the check for zero pending tasks could count leftovers of
    // the setup.
    f.ui.runPending();
    RecordingEntry worker;
    installWorkerComputeRunner(*f.store, worker.entry());
    f.computingAtNotify.clear();

    f.store->compute();
    EXPECT_FALSE(f.store->computing());
    EXPECT_TRUE(f.computingAtNotify.empty());
    EXPECT_EQ(f.ui.pending(), 0u);
    EXPECT_TRUE(worker.jobs.empty());
  }
}

TEST(Compute, ASecondComputeWhileOneRunsDoesNothing) {
  ComputeFixture f;
  f.start();
  f.store->toggleBoxSelection(f.firstBox().id());
  HeldEntry worker;
  installWorkerComputeRunner(*f.store, worker.entry());
  f.computingAtNotify.clear();

  f.store->compute();
  // Waits until the first job is really held, so the second compute() meets a run in progress.
  ASSERT_TRUE(worker.waitForCalls(1));
  const auto notifiedBefore = f.computingAtNotify.size();
  f.store->compute();
  EXPECT_EQ(f.computingAtNotify.size(), notifiedBefore);
  EXPECT_TRUE(f.store->computing());

  worker.release();
  ASSERT_TRUE(f.waitForEnd());
  // Checked after the run has ended: a job held back and started later by the second compute()
  // would have to show up here or in the notifications.
  EXPECT_EQ(worker.calls(), 1);
  EXPECT_EQ(f.computingAtNotify, (std::vector<bool>{true, false}));
  EXPECT_TRUE(f.store->plan().has_value());

  f.store->compute();  // and once it has ended, the next run starts
  ASSERT_TRUE(f.waitForEnd());
  EXPECT_EQ(worker.calls(), 2);
}

// Gets the expected message by feeding the same bad text to the engine's own decoder, so the cases
// do not repeat its wording. The fallback text marks an answer that decoded after all.
std::string decodeFailure(const std::string& answer) {
  try {
    engine::readAnswer(answer);
  } catch (const DecodeError& e) {
    return e.what();
  }
  return "(decoded)";
}

TEST(Compute, AFailedRunReportsItsReasonAndDropsThePlan) {
  struct Case {
    const char* name;
    BoxType box;
    PackingMode mode;
    int quantity;
    WorkerEntry entry;  // the engine's when empty
    std::string reason;
  };
  const BoxType carton = testing::makeBox("B", "Carton");
  // Cut off with both objects still open, so it fails as JSON before any field is looked at.
  const std::string truncated = R"({"plan":{"name":"P")";
  // Well-formed JSON, but the name is a number, so it gets past the parser and fails while the
  // plan is read.
  const std::string wrongType = R"({"plan":{"name":5}})";
  const Case cases[] = {
      {"too many boxes", cube("C", 10), PackingMode::multiCargo, 1'000'000, {},
       engine::CapacityError().what()},
      {"worker throws", carton, PackingMode::multiCargo, 5,
       [](const std::string&, std::stop_token, engine::ProgressSink&) -> std::string {
         // The message is outside ASCII and must arrive in the store's error unchanged.
         throw std::runtime_error("磁盘已满");
       },
       "磁盘已满"},
      {"worker throws a JSON library error", carton, PackingMode::multiCargo, 5,
       [](const std::string&, std::stop_token, engine::ProgressSink&) -> std::string {
         // 1e400 lies beyond the largest double, about 1.8e308, so parsing throws. The library
         // starts its message with a bracketed exception id, which the expected reason leaves out.
         return Json::parse("[1e400]").dump();
       },
       "number overflow parsing '1e400'"},
      {"worker throws a non-exception", carton, PackingMode::multiCargo, 5,
       [](const std::string&, std::stop_token, engine::ProgressSink&) -> std::string { throw 42; },
       std::string(kUnknownWorkerFailure)},
      {"answer is not JSON", carton, PackingMode::maxLoad, 5,
       [&](const std::string&, std::stop_token, engine::ProgressSink&) { return truncated; }, decodeFailure(truncated)},
      {"plan of the wrong type", carton, PackingMode::maxLoad, 5,
       [&](const std::string&, std::stop_token, engine::ProgressSink&) { return wrongType; }, decodeFailure(wrongType)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Catches a case whose supposedly bad answer can in fact be decoded, before the store is
    // involved.
    ASSERT_NE(c.reason, "(decoded)");
    ComputeFixture f;
    f.start({c.box});
    f.store->setMode(c.mode);
    // The log is on, so an empty log at the end is due to the failure and not to the setting.
    f.store->setUsageLogEnabled(true);
    f.store->toggleBoxSelection(c.box.id());
    f.store->setQuantity(c.box.id(), c.quantity);
    f.ui.runPending();
    // Gives the store a plan and an alternative to lose; without them the checks that both are
    // gone would prove nothing.
    f.store->takeOverPlan(testing::makePlan("Earlier"), {testing::makePlan("Alt")});
    // An empty std::function tests false, which is how the first case gets the real engine.
    installWorkerComputeRunner(*f.store, c.entry ? c.entry : WorkerEntry(runEngineJob));
    f.computingAtNotify.clear();

    f.store->compute();
    ASSERT_TRUE(f.waitForEnd());
    EXPECT_EQ(f.store->error(), "计算失败：" + c.reason);
    EXPECT_FALSE(f.store->plan().has_value());
    EXPECT_TRUE(f.store->alternatives().empty());
    EXPECT_EQ(f.computingAtNotify, (std::vector<bool>{true, false}));
    EXPECT_TRUE(f.store->usageLog().events().empty()) << "only finished runs are logged";
  }
}

TEST(Compute, AStoreDestroyedMidRunStopsTheWorkerAndDropsItsAnswer) {
  ComputeFixture f;
  f.start();
  f.store->toggleBoxSelection(f.firstBox().id());
  HeldEntry worker;
  installWorkerComputeRunner(*f.store, worker.entry());
  f.store->compute();
  ASSERT_TRUE(worker.waitForCalls(1));
  f.computingAtNotify.clear();

  f.store.reset();  // joins the worker, which is told to stop
  EXPECT_TRUE(worker.sawStop());
  // HeldEntry reports no progress, so the one waiting task is the run's ending. It was posted
  // while the store was being destroyed.
  EXPECT_EQ(f.ui.pending(), 1u) << "the worker still answered";
  f.ui.runPending();  // the answer finds no store and is dropped
  EXPECT_TRUE(f.computingAtNotify.empty());
}

// A worker entry that reports one progress record, then waits until it is
// stopped (or released) and ends as `onStop` says.
class ReportingEntry {
 public:
  // `onStop` is given the token so that it can tell a stop from a release and answer or throw
  // accordingly.
  explicit ReportingEntry(std::function<std::string(std::stop_token)> onStop)
      : onStop_(std::move(onStop)) {}
  // Public, so that tests can compare what the store shows with exactly what was sent.
  engine::SearchProgress report{.measure = engine::SearchProgress::Measure::trials,
                                .trialsDone = 3,
                                .trialsPlanned = 14,
                                .boxesPlaced = 120};

  WorkerEntry entry() {
    return [this](const std::string&, std::stop_token stop, engine::ProgressSink& progress) {
      // Reported before the call is counted, so once waitForCalls() returns true the record has
      // already been handed to the runner.
      progress.onProgress(report);
      std::unique_lock lock(mutex_);
      ++calls_;
      changed_.notify_all();
      waitUntilDoneOrStopped(changed_, lock, stop, [this] { return released_; });
      // Unlocked before `onStop_`, which may throw or take its time. Two runs can be inside this
      // entry at once and share the mutex.
      lock.unlock();
      return onStop_(stop);
    };
  }
  bool waitForCalls(int n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] { return calls_ >= n; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::function<std::string(std::stop_token)> onStop_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int calls_ = 0;
  bool released_ = false;
};

// Waits until the runner's threads have all delivered and ended, but `left`.
bool waitForThreads(const WorkerComputeRunner& runner, std::size_t left) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // The test thread does not pump `ui` while it polls, so the threads must be able to end without
  // their posted tasks having run. Once the count is down, a single runPending() delivers all they
  // left behind.
  while (runner.liveThreads() > left) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A plan with nothing but a name, encoded like a real answer so the store's decoding applies. The
// name tells the test which run the plan came from.
std::string bareAnswer(const std::string& name) {
  PackingPlan::Fields fields;
  fields.name = name;
  return engine::answerJson(PackingPlan(fields)).dump();
}

TEST(Compute, StopEndsTheRunAtOnceAndKeepsThePreviousPlan) {
  ComputeFixture f;
  f.start();
  f.store->toggleBoxSelection(f.firstBox().id());
  f.store->setUsageLogEnabled(true);
  f.ui.runPending();
  std::filesystem::remove(f.files.file("telemetry.json"));
  f.store->takeOverPlan(testing::makePlan("Earlier"), {testing::makePlan("Alt")});
  ReportingEntry worker([](std::stop_token stop) -> std::string {
    if (stop.stop_requested()) throw ComputationStopped();
    return bareAnswer("Late");
  });
  // The test keeps its own pointer to the runner, because it needs liveThreads() later.
  auto runner = std::make_shared<WorkerComputeRunner>(worker.entry());
  f.store->setComputeRunner(runner);
  f.computingAtNotify.clear();

  f.store->compute();
  ASSERT_TRUE(worker.waitForCalls(1));
  f.store->stopComputation();
  // At once, before the worker has even noticed.
  EXPECT_FALSE(f.store->computing());
  EXPECT_EQ(f.computingAtNotify, (std::vector<bool>{true, false}));
  // The worker has reported by now, but its record still waits in the unpumped queue.
  EXPECT_FALSE(f.store->computeProgress().has_value());
  EXPECT_FALSE(f.store->error().has_value());
  ASSERT_TRUE(waitForThreads(*runner, 0));
  f.ui.runPending();  // its progress and its stop arrive and are dropped
  // The same sequence as before the queue was drained: neither the late progress nor the late
  // ending caused a notification.
  EXPECT_EQ(f.computingAtNotify, (std::vector<bool>{true, false}));
  ASSERT_TRUE(f.store->plan().has_value());
  EXPECT_EQ(f.store->plan()->name(), "Earlier");
  EXPECT_EQ(f.store->alternatives().size(), 1u);
  EXPECT_FALSE(f.store->error().has_value());
  EXPECT_TRUE(f.store->usageLog().events().empty()) << "a stopped run is not logged";
  EXPECT_FALSE(f.files.get("telemetry.json").has_value()) << "nothing is written";

  f.store->stopComputation();  // nothing runs: nothing happens
  // Still the two entries from the run, so stopping with nothing running does not notify.
  EXPECT_EQ(f.computingAtNotify.size(), 2u);
}

// The engine's own entry, telling the test how far it has got: the reports
// it has made and whether it has returned.
struct WatchedEngineEntry {
  // Atomic because the worker thread writes both fields while the test thread polls them without a
  // lock.
  std::atomic<int> reports{0};
  std::atomic<bool> returned{false};

  WorkerEntry entry() {
    return [this](const std::string& job, std::stop_token stop, engine::ProgressSink& progress) {
      Counting counting(*this, progress);
      std::string answer = runEngineJob(job, std::move(stop), counting);
      // Reached only by a normal return. If the engine throws because of a stop, this stays false.
      returned = true;
      return answer;
    };
  }

 private:
  class Counting final : public engine::ProgressSink {
   public:
    Counting(WatchedEngineEntry& owner, engine::ProgressSink& next) : owner_(owner), next_(next) {}
    void onProgress(const engine::SearchProgress& progress) override {
      // Passed on first and counted second, so a count of n means n reports have already gone
      // through the runner's sink.
      next_.onProgress(progress);
      ++owner_.reports;
    }

   private:
    WatchedEngineEntry& owner_;
    engine::ProgressSink& next_;
  };
};

// A stop may meet the run at any moment: before its thread has begun, while
// the engine places boxes, as it ends, or after it has answered. Whichever,
// the store is free at once, the earlier plan stays, and the thread ends.
TEST(Compute, AStopAtAnyMomentOfARealRunLetsItsThreadEnd) {
  ComputeFixture f;
  f.start();
  f.store->toggleBoxSelection(f.firstBox().id());
  f.store->takeOverPlan(testing::makePlan("Earlier"), {});
  // 25 rounds over five moments try each moment five times; round 13, for instance, has moment 3
  // and stops after three reports.
  for (int round = 0; round < 25; ++round) {
    // 0: at once; 1 to 3: after that many reports; 4: once it has returned.
    const int moment = round % 5;
    SCOPED_TRACE("round " + std::to_string(round));
    WatchedEngineEntry worker;
    auto runner = std::make_shared<WorkerComputeRunner>(worker.entry());
    f.store->setComputeRunner(runner);
    f.store->compute();
    // Holds even if the worker has finished already, because its answer takes effect when the
    // queue is pumped, and this thread has not done that yet.
    ASSERT_TRUE(f.store->computing());
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    const auto reached = [&] {
      // A run may return with fewer reports than asked for, so its return ends the wait too.
      // Moment 0 is met at once, as zero reports satisfy it.
      return moment == 4 ? worker.returned.load() : worker.reports >= moment || worker.returned;
    };
    while (!reached() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    f.store->stopComputation();
    EXPECT_FALSE(f.store->computing());
    // Must come before the round ends: the thread uses `worker`, which is destroyed with this
    // scope.
    ASSERT_TRUE(waitForThreads(*runner, 0));
    f.ui.runPending();
    EXPECT_FALSE(f.store->computing());
    EXPECT_EQ(f.store->plan()->name(), "Earlier");
    EXPECT_FALSE(f.store->error().has_value());
  }
}

// Level 4 keeps its best plan through a stop: stopped once the progress
// shows a first load, the store takes over the plan found so far, with no
// failure and nothing logged.
TEST(Compute, ALevelFourRunStoppedMidSearchHandsOverItsBestPlan) {
  ComputeFixture f;
  f.start({cube("c40", 400), cube("c30", 300)});
  // Loops over a copy, so no reference into the store's library is held while the store is being
  // changed.
  for (const BoxType& box : std::vector<BoxType>(f.store->boxes())) {
    f.store->toggleBoxSelection(box.id());
    f.store->setQuantity(box.id(), 150);
  }
  PackOptions::Fields options = f.store->options().fields();
  options.mode = PackingMode::maxLoad;
  options.computeLevel = 4;
  // 180 s, three times kPatience, so the wait for a first load gives up before the time budget
  // could end the search.
  options.timeBudgetMs = 180'000;
  f.store->setOptions(PackOptions(options));
  f.store->setUsageLogEnabled(true);
  f.ui.runPending();
  f.store->takeOverPlan(testing::makePlan("Earlier"), {});
  installWorkerComputeRunner(*f.store);
  f.computingAtNotify.clear();

  f.store->compute();
  // Progress reaches the store through the queue, so it has to be pumped here; sleeping would
  // never show a record.
  ASSERT_TRUE(f.ui.runUntil([&] {
    const auto progress = f.store->computeProgress();
    return progress && progress->bestUtilisation;
  }));
  f.store->stopComputation();
  EXPECT_FALSE(f.store->computing());
  // The stop has already freed the store, yet the plan found so far comes later, once the worker
  // has noticed the stop and its ending is pumped.
  ASSERT_TRUE(f.ui.runUntil([&] { return f.store->plan()->name() != "Earlier"; }));
  EXPECT_FALSE(f.store->computing());
  EXPECT_FALSE(f.store->error().has_value()) << *f.store->error();
  ASSERT_FALSE(f.store->plan()->containers().empty());
  EXPECT_GT(f.store->plan()->placedCount(), 0);
  EXPECT_TRUE(f.store->usageLog().events().empty()) << "a stopped run is not logged";
  // Only the first and last entries are checked, which leaves room for a further notification when
  // the plan is taken over.
  EXPECT_EQ(f.computingAtNotify.front(), true);
  EXPECT_EQ(f.computingAtNotify.back(), false);
}

TEST(Compute, ProgressReachesOnlyTheProgressListeners) {
  ComputeFixture f;
  f.start();
  f.store->toggleBoxSelection(f.firstBox().id());
  // Ignores its token: this run is ended by release(), not by a stop.
  ReportingEntry worker([](std::stop_token) { return bareAnswer("Done"); });
  installWorkerComputeRunner(*f.store, worker.entry());
  std::vector<std::optional<engine::SearchProgress>> seen;
  // Declared after `seen`, so the subscription ends before the vector its callback fills.
  const Subscription progress =
      f.store->subscribeProgress([&] { seen.push_back(f.store->computeProgress()); });
  f.computingAtNotify.clear();

  f.store->compute();
  EXPECT_FALSE(f.store->computeProgress().has_value()) << "nothing before the first report";
  ASSERT_TRUE(f.ui.runUntil([&] { return !seen.empty(); }));
  // The callback reads computeProgress(), so this also shows that the store holds the new record
  // before it tells its listeners.
  EXPECT_EQ(seen, (std::vector<std::optional<engine::SearchProgress>>{worker.report}));
  EXPECT_EQ(f.store->computeProgress(), worker.report);
  EXPECT_EQ(f.computingAtNotify, std::vector<bool>{true}) << "other views are not rebuilt";

  worker.release();
  ASSERT_TRUE(f.waitForEnd());
  EXPECT_FALSE(f.store->computeProgress().has_value());
  EXPECT_EQ(f.store->plan()->name(), "Done");
  // A report that comes when nothing runs is ignored.
  f.store->reportProgress(worker.report);
  EXPECT_FALSE(f.store->computeProgress().has_value());
  // Still one: neither the end of the run, which cleared the progress, nor the ignored report
  // called the listener.
  EXPECT_EQ(seen.size(), 1u);
}

TEST(Compute, AStoppedRunThatKeptABestPlanHandsItOver) {
  struct Case {
    const char* name;
    bool startAnother;  // a new run has begun when the best plan arrives
    std::string plan;   // the plan held at the end
  };
  for (const Case& c : {Case{"nothing else runs", false, "Best"},
                        Case{"a newer run goes on", true, "Earlier"}}) {
    SCOPED_TRACE(c.name);
    ComputeFixture f;
    f.start();
    f.store->toggleBoxSelection(f.firstBox().id());
    f.store->takeOverPlan(testing::makePlan("Earlier"), {});
    // One entry serves both runs. The stopped one throws its best plan inside SearchStopped; the
    // later one, released without a stop, answers "Second".
    ReportingEntry worker([](std::stop_token stop) -> std::string {
      if (!stop.stop_requested()) return bareAnswer("Second");
      PackingPlan::Fields fields;
      fields.name = "Best";
      throw engine::SearchStopped(PackingPlan(fields));
    });
    auto runner = std::make_shared<WorkerComputeRunner>(worker.entry());
    f.store->setComputeRunner(runner);
    f.store->compute();
    ASSERT_TRUE(worker.waitForCalls(1));
    f.store->stopComputation();
    if (c.startAnother) f.store->compute();
    // With a newer run, one thread remains: that run is still held in its entry. The stopped one
    // has ended and its plan is in the queue.
    ASSERT_TRUE(waitForThreads(*runner, c.startAnother ? 1 : 0));
    f.ui.runPending();
    EXPECT_EQ(f.store->computing(), c.startAnother);
    // Checked before the release, so a newer run cannot have delivered "Second" yet, and "Earlier"
    // shows that the stopped run's plan was turned away.
    EXPECT_EQ(f.store->plan()->name(), c.plan);
    EXPECT_FALSE(f.store->error().has_value());
    worker.release();
    ASSERT_TRUE(f.waitForEnd());
  }
}

TEST(Compute, ANewRunMayStartWhileAStoppedOneWindsDown) {
  ComputeFixture f;
  f.start();
  f.store->toggleBoxSelection(f.firstBox().id());
  // Ignores the stop until released, as a job busy between two checks does.
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  int calls = 0;
  installWorkerComputeRunner(
      *f.store, [&](const std::string&, std::stop_token, engine::ProgressSink&) {
        std::unique_lock lock(mutex);
        // Numbered under the lock, so each run keeps its own number even while both are inside the
        // entry.
        const int call = ++calls;
        changed.notify_all();
        changed.wait_for(lock, kPatience, [&] { return released; });
        return bareAnswer("run " + std::to_string(call));
      });
  f.store->compute();
  {
    std::unique_lock lock(mutex);
    // Makes sure the first run is inside its entry before the stop; stopped any earlier, it might
    // never have made its call.
    ASSERT_TRUE(changed.wait_for(lock, kPatience, [&] { return calls == 1; }));
  }
  f.store->stopComputation();
  f.store->compute();  // does not wait for the first thread
  EXPECT_TRUE(f.store->computing());
  {
    std::unique_lock lock(mutex);
    // The second call arrives while the first is still held, so both threads are in the entry
    // together. One flag then releases them both.
    ASSERT_TRUE(changed.wait_for(lock, kPatience, [&] { return calls == 2; }));
    released = true;
    changed.notify_all();
  }
  ASSERT_TRUE(f.waitForEnd());
  // Delivers the first run's answer too if it is already queued behind the second's, giving it the
  // chance to replace the plan.
  f.ui.runPending();
  EXPECT_EQ(f.store->plan()->name(), "run 2") << "the stopped run's answer is dropped";
}

TEST(RunEngineJob, AnswersAJobAndGivesUpWhenStopped) {
  const ContainerSpec container = testing::makeContainer("c", "C");
  const PlanItem item(testing::makeBox("A", "Alpha"), 20);
  for (const PackingMode mode : {PackingMode::multiCargo, PackingMode::singleCargo,
                                 PackingMode::volumeRatio, PackingMode::maxLoad}) {
    SCOPED_TRACE(std::string(memberName(mode)));
    const PackOptions options = PackOptions::initial().copyWith({.mode = mode});
    const std::string job = engine::buildJobMessage({&container, 1}, {&item, 1}, options);

    // A default-constructed stop_token has no source behind it and never reports a stop, so this
    // call runs to its end.
    const engine::PlanAnswer answer = engine::readAnswer(runEngineJob(job, {}, ignoredProgress()));
    EXPECT_GT(answer.plan.placedCount(), 0);

    std::stop_source stop;
    // Requested before the call, so the outcome does not depend on timing: in each mode the job
    // must look at the token at least once and throw instead of answering.
    stop.request_stop();
    EXPECT_THROW(runEngineJob(job, stop.get_token(), ignoredProgress()), ComputationStopped);
  }
}

}  // namespace
}  // namespace boxvane::store
