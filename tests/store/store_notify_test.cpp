/*
 * Checks when listeners hear of a change relative to its write, how long subscriptions live, how
 * the serial executor orders its work, and which states a computation passes through. In the
 * timing tests an operation posts its write to io, and notifications that wait for the save arrive
 * through ui, so running the two queues by hand shows each stage. The executor tests use a real
 * thread instead and read the results only after the executor is destroyed. The compute tests
 * drive the store through a scripted runner.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "storage/library_files.h"
#include "store/serial_executor.h"
#include "tests/store/store_fixture.h"

namespace boxvane::store {
namespace {

using testing::makeBox;
using testing::makeContainer;
using testing::makePlan;
using testing::ManualExecutor;

// A started store whose writes wait in `io` until the test lets them run.
class TimingTest : public ::testing::Test {
 protected:
  // Start-up posts work as well, so both queues are emptied before subscribing; otherwise its
  // notifications would be counted. The io queue runs first because its tasks can post to ui.
  void SetUp() override {
    files.put("boxes.json", storage::boxesFileText({makeBox("a", "A"), makeBox("b", "B")}));
    store = std::make_unique<AppStore>(files.folder, io, ui);
    startUp(*store);
    io.runAll();
    ui.runAll();
    subscription = store->subscribe([this] { ++notifications; });
  }

  // Members are destroyed in reverse order: the subscription goes before the store, and the store
  // before the executors and folder it was built with.
  boxvane::testing::ProfileFolder files;
  ManualExecutor io;
  ManualExecutor ui;
  std::unique_ptr<AppStore> store;
  int notifications = 0;
  Subscription subscription;
};

struct TimingCase {
  const char* label;
  std::function<void(AppStore&)> op;
  bool atOnce;        // notifies before its write has run
  const char* files;  // the files the operation writes, in order
};

TEST_F(TimingTest, EachOperationNotifiesAtOnceOrAfterItsSave) {
  // The cases share one store and build on each other, for example deleteContainer removes the
  // ctn_1 added earlier. A mode or width must differ from the current one, because setting the
  // same value neither writes nor notifies.
  const TimingCase cases[] = {
      {"toggleBoxSelection", [](AppStore& s) { s.toggleBoxSelection("a"); }, true, "settings.json"},
      {"setPriority", [](AppStore& s) { s.setPriority("a", 2); }, true, "settings.json"},
      {"setQuantity", [](AppStore& s) { s.setQuantity("a", 2); }, true, ""},
      {"setVolumeRatio", [](AppStore& s) { s.setVolumeRatio("a", 2); }, true, ""},
      {"clearQuantities", [](AppStore& s) { s.clearQuantities(); }, true, ""},
      {"toggleCandidateContainer", [](AppStore& s) { s.toggleCandidateContainer("iso_45hq"); },
       true, ""},
      {"clearResult", [](AppStore& s) { s.clearResult(); }, true, ""},
      {"addBox", [](AppStore& s) { s.addBox(makeBox("c", "C")); }, false, "boxes.json"},
      {"replaceBox", [](AppStore& s) { s.replaceBox(makeBox("a", "A2")); }, false, "boxes.json"},
      {"deleteBox", [](AppStore& s) { s.deleteBox("b"); }, false, "boxes.json"},
      {"restoreSampleBoxes", [](AppStore& s) { s.restoreSampleBoxes(); }, false, "boxes.json"},
      {"clearAllBoxes", [](AppStore& s) { s.clearAllBoxes(); }, false, "boxes.json settings.json"},
      {"addContainer", [](AppStore& s) { s.addContainer(makeContainer("ctn_1", "X")); }, false,
       "containers.json"},
      {"saveContainer", [](AppStore& s) { s.saveContainer(makeContainer("ctn_1", "X")); }, false,
       "containers.json"},
      {"deleteContainer", [](AppStore& s) { s.deleteContainer("ctn_1"); }, false,
       "containers.json"},
      {"setMode", [](AppStore& s) { s.setMode(PackingMode::maxLoad); }, false, "options.json"},
      {"setOptions", [](AppStore& s) { s.setOptions(s.options()); }, false, "options.json"},
      {"setThemeMode", [](AppStore& s) { s.setThemeMode(ThemeMode::light); }, false,
       "settings.json"},
      {"setSetupPanelWidth", [](AppStore& s) { s.setSetupPanelWidth(500); }, false,
       "settings.json"},
      {"setUsageLogEnabled", [](AppStore& s) { s.setUsageLogEnabled(true); }, false,
       "telemetry.json"},
      {"clearUsageLog", [](AppStore& s) { s.clearUsageLog(); }, false, "telemetry.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Emptying the folder means that any file found afterwards was written by this operation.
    std::filesystem::remove_all(files.dataDir());
    notifications = 0;
    c.op(*store);
    EXPECT_EQ(notifications, c.atOnce ? 1 : 0) << "before the write";
    EXPECT_TRUE(files.filesStartingWith("").empty()) << "nothing written yet";
    io.runAll();
    std::string written;
    // Names are joined in this loop's order, which the files text of a case must follow, with one
    // space between names.
    for (const char* name :
         {"boxes.json", "settings.json", "containers.json", "options.json", "telemetry.json"}) {
      if (files.get(name)) written += (written.empty() ? "" : " ") + std::string(name);
    }
    // clearAllBoxes writes boxes.json first; both are there when it notifies.
    EXPECT_EQ(written, c.files);
    ui.runAll();
    // The total must be one in both groups, so an operation that notified at once does not notify
    // again after its save.
    EXPECT_EQ(notifications, 1);
  }
}

TEST_F(TimingTest, PendingNotificationsAreDroppedWithTheStore) {
  store->addBox(makeBox("c", "C"));
  // The write is still queued when the store goes away. It must land all the same, while its
  // notification must not arrive.
  store.reset();
  io.runAll();
  ui.runAll();  // would touch the destroyed store's listeners
  EXPECT_EQ(notifications, 0);
  EXPECT_TRUE(files.get("boxes.json")->find("\"c\"") != std::string::npos);
}

TEST(Listeners, TokenUnsubscribesWhenDestroyed) {
  InlineExecutor inline_;
  boxvane::testing::ProfileFolder files;
  AppStore store(files.folder, inline_, inline_);
  int first = 0;
  int second = 0;
  auto a = store.subscribe([&] { ++first; });
  {
    auto b = store.subscribe([&] { ++second; });
    store.clearResult();
  }
  store.clearResult();
  // Moving the token keeps the listener subscribed. It hears two calls before the move and one
  // after, then reset ends it, giving 3.
  Subscription moved = std::move(a);
  store.clearResult();
  moved.reset();
  store.clearResult();
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 1);
}

TEST(Listeners, AListenerMayUnsubscribeAnotherDuringANotification) {
  auto set = std::make_shared<ListenerSet>();
  std::vector<int> calls;
  Subscription second;
  auto first = set->add([&] {
    calls.push_back(1);
    // The second listener is removed before its turn in the same pass, so it is never called and
    // both passes record only 1.
    second.reset();
  });
  second = set->add([&] { calls.push_back(2); });
  set->notify();
  set->notify();
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(SerialExecutor, RunsInOrderOnOneThreadAndDrainsOnDestruction) {
  std::vector<int> order;
  std::atomic<int> threads{0};
  std::thread::id worker;
  {
    SerialExecutor io;
    for (int i = 0; i < 200; ++i) {
      io.post([&, i] {
        if (i == 0) {
          worker = std::this_thread::get_id();
          // The sleep holds up the first task so that others pile up behind it, leaving the
          // destructor a queue to drain.
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (std::this_thread::get_id() != worker) ++threads;
        order.push_back(i);
      });
    }
    // An exception from a task must not end the worker thread, or the task posted next would never
    // add 200.
    io.post([] { throw std::runtime_error("a failing task"); });
    io.post([&] { order.push_back(200); });
  }
  // Tasks 0 to 199 and the final 200 make 201 entries. Reading without a lock is fine here because
  // the executor's thread has ended with the scope.
  ASSERT_EQ(order.size(), 201u);
  for (int i = 0; i <= 200; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
  EXPECT_EQ(threads.load(), 0);
  EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(SerialExecutor, WritesOfOneFileLandInTheOrderStarted) {
  boxvane::testing::ProfileFolder files;
  ManualExecutor ui;
  {
    SerialExecutor io;
    // Declared after io, so the store is destroyed first and its queued writes finish without it.
    AppStore store(files.folder, io, ui);
    startUp(store);
    // Every width lies within the limits of 320 and 620 and differs from the one before, so all
    // 300 calls start a write and the last must win.
    for (int w = 321; w <= 620; ++w) store.setSetupPanelWidth(w);
  }  // the io thread drains here
  ui.runAll();
  EXPECT_EQ(Json::parse(*files.get("settings.json"))["setupPanelWidth"], 620.0);
  EXPECT_TRUE(files.filesStartingWith(".").empty());
}

// A runner that does what the compute operation's seam allows, to show the
// state transitions it relies on.
class ScriptedRunner final : public ComputeRunner {
 public:
  std::optional<std::string> failure;
  int starts = 0;
  void start(AppStore& store) override {
    ++starts;
    // A refused start must return without calling endComputation, which would end the computation
    // already running.
    if (!store.beginComputation()) return;
    if (failure) {
      store.failComputation(*failure);
    } else {
      store.takeOverPlan(makePlan("P"), {makePlan("Alt")});
    }
    // Reached after success and failure alike; without it the store would stay in the computing
    // state.
    store.endComputation();
  }
};

TEST(ComputeSeam, StatesAroundARun) {
  testing::StoreFixture f;
  f.start();
  auto runner = std::make_shared<ScriptedRunner>();
  f.store->compute();  // no runner: nothing happens
  EXPECT_FALSE(f.store->computing());
  f.store->setComputeRunner(runner);

  int before = f.notifications;
  f.store->compute();
  EXPECT_EQ(runner->starts, 1);
  EXPECT_EQ(f.notifications - before, 2) << "at start and at end";
  EXPECT_FALSE(f.store->computing());
  EXPECT_EQ(f.store->plan()->name(), "P");
  EXPECT_EQ(f.store->alternatives().size(), 1u);

  // The plan and alternative from the successful run are still held here, so the checks show that
  // a failing run leaves neither behind.
  runner->failure = "no worker";
  f.store->compute();
  EXPECT_EQ(f.store->error(), "计算失败：no worker");
  EXPECT_FALSE(f.store->plan().has_value());
  EXPECT_TRUE(f.store->alternatives().empty());

  runner->failure.reset();
  f.store->compute();
  EXPECT_FALSE(f.store->error().has_value()) << "a new run clears the error";
}

TEST(ComputeSeam, ASecondStartWhileComputingChangesNothing) {
  testing::StoreFixture f;
  f.start();
  ASSERT_TRUE(f.store->beginComputation());
  // Failing records the error but does not end the computation; computing stays true until
  // endComputation.
  f.store->failComputation("x");
  const int before = f.notifications;
  EXPECT_FALSE(f.store->beginComputation());
  EXPECT_EQ(f.notifications, before);
  EXPECT_EQ(f.store->error(), "计算失败：x") << "the running computation's state stays";
  EXPECT_TRUE(f.store->computing());
}

}  // namespace
}  // namespace boxvane::store
