// The job survives a restart through job.json.

#include <gtest/gtest.h>

#include "model/clock.h"
#include "storage/job_file.h"
#include "storage/library_files.h"
#include "tests/store/store_fixture.h"

namespace boxvane::store {
namespace {

using testing::makeBox;
using testing::makeContainer;
using testing::StoreFixture;

// Each test starts its store with this library, so the ids a, b and c are known when job.json is
// read.
const std::vector<BoxType> kBoxes{makeBox("a", "A"), makeBox("b", "B"), makeBox("c", "C")};

// A second store over the same data folder, as at the next start.
std::unique_ptr<AppStore> restart(StoreFixture& f) {
  // The new store uses the fixture's folder and executors while the first store still exists. It
  // knows of the first one's changes only through the files.
  auto store = std::make_unique<AppStore>(f.files.folder, f.io, f.ui);
  startUp(*store);
  return store;
}

TEST(KeptJob, TheJobSurvivesARestart) {
  StoreFixture f;
  // The custom container must be in the library at both starts; a candidate whose type is missing
  // is dropped at load.
  f.files.put("containers.json", storage::containersFileText({makeContainer("ctn_1", "X")}));
  f.startWithBoxes(kBoxes);
  AppStore& s = *f.store;
  s.setMode(PackingMode::multiCargo);
  s.toggleBoxSelection("a");
  s.toggleBoxSelection("c");
  s.setQuantity("a", 37);
  s.setVolumeRatio("c", 3);
  s.setPriority("c", 5);
  s.toggleCandidateContainer("ctn_1");     // a custom type
  s.toggleCandidateContainer("iso_20gp");  // off again
  const KeptJob before = s.keptJob();
  // Both texts are taken before the second start and compared after it, to show that loading a job
  // leaves the library and the settings as they were.
  const std::string libraryBefore = *f.files.get("boxes.json");
  const std::string settingsBefore = *f.files.get("settings.json");

  const auto next = restart(f);
  ASSERT_TRUE(next->loaded());
  EXPECT_EQ(next->keptJob(), before);
  EXPECT_EQ(next->mode(), PackingMode::multiCargo);
  EXPECT_EQ(next->quantityOf("a"), 37);
  // This quantity was never set by hand; it came with the selection and is kept like the one that
  // was.
  EXPECT_EQ(next->quantityOf("c"), 10);
  EXPECT_EQ(next->volumeRatioOf("c"), 3);
  EXPECT_EQ(next->priorityOf("c"), 5);
  EXPECT_EQ(next->candidateIds(), (std::vector<std::string>{"iso_40hq", "iso_40gp", "ctn_1"}));
  ASSERT_EQ(next->candidateContainers().size(), 3u);
  EXPECT_EQ(next->candidateContainers().back().id(), "ctn_1");
  EXPECT_EQ(next->selectedIds(), (std::vector<std::string>{"a", "c"}));
  EXPECT_TRUE(next->takeNotices().empty());
  // The other files are written as they always were.
  EXPECT_EQ(*f.files.get("boxes.json"), libraryBefore);
  EXPECT_EQ(*f.files.get("settings.json"), settingsBefore);
}

// Single-cargo mode shows no quantities but the store remembers them. They must be in job.json as
// well, or the 12 would be lost when the program closes before the user switches back.
TEST(KeptJob, QuantitiesPutAsideForSingleCargoComeBackAfterARestart) {
  StoreFixture f;
  f.startWithBoxes(kBoxes);
  f.store->setMode(PackingMode::multiCargo);
  f.store->toggleBoxSelection("b");
  f.store->setQuantity("b", 12);
  f.store->setMode(PackingMode::singleCargo);
  const auto next = restart(f);
  EXPECT_EQ(next->mode(), PackingMode::singleCargo);
  EXPECT_TRUE(next->quantities().empty());
  next->setMode(PackingMode::multiCargo);
  EXPECT_EQ(next->quantityOf("b"), 12);
}

TEST(KeptJob, CandidatesNoLongerInTheLibraryAreDropped) {
  const struct {
    const char* label;
    const char* job;
    std::vector<std::string> candidates;
  } cases[] = {
      {"a deleted custom type", R"({"candidateIds":["gone","iso_20gp"]})", {"iso_20gp"}},
      {"none left: the start candidates", R"({"candidateIds":["gone"]})",
       {"iso_40hq", "iso_20gp", "iso_40gp"}},
      {"no candidates key", R"({"quantities":{"a":2}})", {"iso_40hq", "iso_20gp", "iso_40gp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    StoreFixture f;
    f.files.put("job.json", c.job);
    f.startWithBoxes(kBoxes);
    EXPECT_EQ(f.store->candidateIds(), c.candidates);
    EXPECT_TRUE(f.store->takeNotices().empty());
  }
}

TEST(KeptJob, AnUnreadableJobFileIsKeptAsideAndTheJobStartsEmpty) {
  const char* damaged[] = {
      "{\"quantities\":{",                 // cut short
      "[1,2]",                             // not an object
      R"({"quantities":{"a":"many"}})",    // a count that is not an integer
      R"({"candidateIds":"iso_20gp"})",    // not a list
      R"({"mode":"fastest"})",             // no such mode
  };
  // One value of the wrong type makes the whole file unreadable, even when the JSON itself is well
  // formed; no part of the job is taken from it.
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // Fixes the time in the copy's name, so that the notice and the file can be compared with
    // exact text.
    boxvane::testing::FixedClock clock(1797761700000000);  // 2026-12-20 10:15:00 UTC
    ScopedClock scoped(clock);
    StoreFixture f;
    f.files.put("job.json", text);
    f.startWithBoxes(kBoxes);
    EXPECT_TRUE(f.store->quantities().empty());
    EXPECT_EQ(f.store->candidateIds(), (std::vector<std::string>{"iso_40hq", "iso_20gp", "iso_40gp"}));
    const auto notices = f.store->takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].lines, std::vector<std::string>{
                                    "任务文件无法读取，原文件已另存为 job.json.unreadable-20261220-101500"});
    // The copy holds the damaged text unchanged, so nothing of the user's file is lost when
    // job.json is rewritten.
    EXPECT_EQ(f.files.get("job.json.unreadable-20261220-101500"), text);
    EXPECT_FALSE(f.store->writesBlocked("job.json"));
    f.store->setQuantity("a", 4);  // the copy is safe: the job is written afresh
    EXPECT_EQ(storage::loadJob(*f.files.folder)->quantities.at("a"), 4);
  }
}

TEST(KeptJob, AFreshStartWritesNoJobUntilTheJobChanges) {
  StoreFixture f;
  f.startWithBoxes(kBoxes);
  EXPECT_FALSE(f.files.get("job.json"));
  // The candidates are the three start ones, so this takes the 20GP off. The first change writes
  // the whole job with its empty maps, and the comparison with fixed text also pins the order of
  // the keys.
  f.store->toggleCandidateContainer("iso_20gp");
  EXPECT_EQ(*f.files.get("job.json"),
            R"({"version":1,"mode":"singleCargo","quantities":{},"volumeRatios":{},)"
            R"("priorities":{},"candidateIds":["iso_40hq","iso_40gp"]})");
}

}  // namespace
}  // namespace boxvane::store
