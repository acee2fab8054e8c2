// The progress and stop seam: what the sink is told, where a stop takes
// effect, and that watching a search never changes its plan.

#include "engine/search_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/multi_container.h"
#include "engine/worker.h"
#include "tests/engine/modes_test_support.h"

namespace boxvane::engine {
namespace {

using modes_test::box;
using modes_test::builtIn;
using modes_test::options;

// Keeps every report; may act on one (to stop the run, say).
struct RecordingSink final : ProgressSink {
  // Runs with four threads may report from more than one of them. The lock covers the callback as
  // well, so the callback must not report to this sink again: the mutex is not recursive.
  std::mutex mutex;
  std::vector<SearchProgress> reports;
  std::function<void(const SearchProgress&)> then;

  void onProgress(const SearchProgress& progress) override {
    const std::lock_guard lock(mutex);
    reports.push_back(progress);
    if (then) then(progress);
  }
};

// The zero interval keeps time from thinning out the reports, as the tests rely on seeing the
// first and the last. The hooks hold a plain pointer to the sink, which must outlive the run.
SearchHooks watching(RecordingSink& sink, const StopFlag& stop) {
  return {.progress = &sink, .cancel = CancelToken(stop), .progressInterval = {}};
}

// Two candidate containers by default, so that a search has more than one container type to try.
std::string job(std::vector<PlanItem> items, PackingMode mode,
                std::vector<ContainerSpec> candidates = {builtIn("iso_20gp"),
                                                         builtIn("iso_40hq")}) {
  return buildJobMessage(candidates, items, options(mode));
}

std::string twoTypes(int quantity = 40) {
  return job({PlanItem(box("a", 1200, 800, 700), quantity), PlanItem(box("b", 500, 400, 300), 30)},
             PackingMode::multiCargo);
}

std::string readFile(const std::filesystem::path& path) {
  // Binary mode keeps line endings as stored. A file that cannot be opened yields an empty text.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(SearchProgress, GoldenJobsAnswerTheSameWhenWatchedAndStoppable) {
  // Time stands still for the watched and the plain run, so the clock cannot make their answers
  // differ. It is declared before the scope that uses it and so outlives it.
  const modes_test::FrozenClock clock;
  const ScopedClock scoped(clock);
  int jobs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(BOXVANE_GOLDEN_JOBS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++jobs;
    const std::string text = readFile(entry.path());
    RecordingSink sink;
    const StopFlag never;
    // Both sides of the comparison use the same thread count. The sink is shared by the two
    // rounds, so its last report comes from the round with four threads.
    for (const int threads : {1, 4}) {
      EXPECT_EQ(runWorkerJob(text, watching(sink, never), {.threads = threads}),
                runWorkerJob(text, {}, {.threads = threads}));
    }
    if (sink.reports.empty()) continue;  // nothing to search
    // Every planned trial is accounted for by the end.
    const SearchProgress& last = sink.reports.back();
    EXPECT_EQ(last.trialsDone, last.trialsPlanned);
  }
  // Without this a wrong or empty directory would let the test pass with nothing compared.
  EXPECT_GE(jobs, 10);
}

TEST(SearchProgress, CountsTrialsOfThePlannedWhenContainerTypesHaveSeveral) {
  RecordingSink sink;
  const StopFlag never;
  runWorkerJob(twoTypes(), watching(sink, never), {.threads = 1});
  ASSERT_FALSE(sink.reports.empty());
  const std::vector<PlanItem> items = {PlanItem(box("a", 1200, 800, 700), 40),
                                       PlanItem(box("b", 500, 400, 300), 30)};
  // The job offers two container types and each runs the full set of trials, hence twice the count
  // for one.
  const int planned = 2 * static_cast<int>(fleetTrialCount(items, options(PackingMode::multiCargo)));
  // The opening report already knows the total, while the other counts are still at their
  // defaults.
  EXPECT_EQ(sink.reports.front(), (SearchProgress{.measure = SearchProgress::Measure::trials,
                                                  .trialsPlanned = planned}));
  int done = 0;
  std::int64_t boxes = 0;
  for (const SearchProgress& report : sink.reports) {
    EXPECT_EQ(report.measure, SearchProgress::Measure::trials);
    EXPECT_EQ(report.trialsPlanned, planned);
    // Trials and boxes may stand still between two reports but must not fall, so each report is
    // held against the one before.
    EXPECT_GE(report.trialsDone, done);
    EXPECT_GE(report.boxesPlaced, boxes);
    EXPECT_FALSE(report.bestUtilisation || report.msLeft) << "trial searches keep neither";
    done = report.trialsDone;
    boxes = report.boxesPlaced;
  }
  EXPECT_EQ(done, planned);
}

TEST(SearchProgress, TellsBoxesAsTheyArePlacedWhenEachTypeHasOneTrial) {
  // One container type, two box types in a one-container mode without
  // priorities has several trials; one box type has exactly one.
  RecordingSink sink;
  const StopFlag never;
  const std::string oneType =
      job({PlanItem(box("a", 300, 200, 100), 0)}, PackingMode::singleCargo, {builtIn("iso_20gp")});
  const PlanAnswer answer = readAnswer(runWorkerJob(oneType, watching(sink, never)));
  const std::int64_t placed = answer.plan.placedCount();
  ASSERT_GT(placed, 100);
  ASSERT_FALSE(sink.reports.empty());
  // With a single trial a trial count would jump from 0 to 1 at the end, so the search reports
  // boxes instead, and its last report must match the plan.
  EXPECT_EQ(sink.reports.back().measure, SearchProgress::Measure::boxes);
  EXPECT_EQ(sink.reports.back().boxesPlaced, placed);
  EXPECT_EQ(sink.reports.back().trialsDone, 1);
}

TEST(SearchProgress, AStopEndsTheRunBeforeTheNextBox) {
  // Mixed cargo is placed box by box: the stop asked for at the first box
  // reported ends the run within the trial, not at its end.
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    RecordingSink sink;
    StopFlag stop;
    sink.then = [&stop](const SearchProgress& p) {
      // Reports without boxes pass, so the stop falls inside a trial and not before it. Later
      // reports may ask again.
      if (p.boxesPlaced > 0) stop.request();
    };
    EXPECT_THROW(runWorkerJob(twoTypes(), watching(sink, stop), {.threads = threads}),
                 SearchStopped);
    ASSERT_FALSE(sink.reports.empty());
    EXPECT_EQ(sink.reports.back().trialsDone, 0) << "stopped inside the first trials";
    // With several threads another trial may still report before it notices the stop, so the exact
    // end is checked for one thread only.
    if (threads == 1) {
      // Nothing is placed after the report that asked for the stop.
      const auto first = std::find_if(sink.reports.begin(), sink.reports.end(),
                                      [](const SearchProgress& p) { return p.boxesPlaced > 0; });
      EXPECT_EQ(first + 1, sink.reports.end());
    }
  }
}

TEST(SearchProgress, AStopBeforeTheStartRunsNoTrial) {
  for (const PackingMode mode : {PackingMode::multiCargo, PackingMode::singleCargo,
                                 PackingMode::volumeRatio, PackingMode::maxLoad}) {
    SCOPED_TRACE(std::string(memberName(mode)));
    RecordingSink sink;
    StopFlag stop;
    stop.request();
    const std::string text =
        job({PlanItem(box("a", 1200, 800, 700), 40), PlanItem(box("b", 500, 400, 300), 30)}, mode);
    // Caught by hand because the exception's content is checked too; ADD_FAILURE covers a run that
    // ends normally.
    try {
      runWorkerJob(text, watching(sink, stop));
      ADD_FAILURE() << "not stopped";
    } catch (const SearchStopped& e) {
      EXPECT_FALSE(e.best().has_value()) << "the trial searches keep no best plan";
      EXPECT_FALSE(stoppedAnswer(e).has_value());
    }
    // Reports may still arrive, but they must show no work done.
    for (const SearchProgress& report : sink.reports) {
      EXPECT_EQ(report.trialsDone, 0);
      EXPECT_EQ(report.boxesPlaced, 0);
    }
  }
}

TEST(SearchProgress, AStopEndsTheDeepSearchToo) {
  for (const PackingMode mode : {PackingMode::multiCargo, PackingMode::maxLoad}) {
    SCOPED_TRACE(std::string(memberName(mode)));
    RecordingSink sink;
    StopFlag stop;
    stop.request();
    PackOptions::Fields deep;
    deep.computeLevel = 4;
    // The budget of a minute is long, so a run that ended by time instead of the stop would not
    // throw and would fail the test.
    deep.timeBudgetMs = 60'000;
    const std::vector<ContainerSpec> candidates = {builtIn("iso_20gp")};
    const std::vector<PlanItem> items = {PlanItem(box("a", 1200, 800, 700), 40),
                                         PlanItem(box("b", 500, 400, 300), 30)};
    const std::string text = buildJobMessage(candidates, items, options(mode, deep));
    EXPECT_THROW(runWorkerJob(text, watching(sink, stop)), SearchStopped);
  }
}

TEST(SearchProgress, AStopThatCarriesABestPlanAnswersWithIt) {
  PackingPlan::Fields fields;
  fields.name = "best so far";
  // The exception is built directly, which tests the answer for a best plan without a search that
  // has to find one in time.
  const SearchStopped stopped{PackingPlan(fields)};
  const std::optional<std::string> answer = stoppedAnswer(stopped);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(readAnswer(*answer).plan.name(), "best so far");
}

}  // namespace
}  // namespace boxvane::engine
