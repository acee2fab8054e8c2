/*
 * Runs the packing list, step table and plan file exports against a scratch directory and checks
 * both the returned ExportOutcome and what lies on disk afterwards. Several tests loop over one
 * table that pairs an export with the message, file name and content it should give. The fixture
 * puts a fixed clock in force before a test body runs, which makes the time in the file names
 * predictable. The later tests turn to plans that are large or hard to encode, and to a scripted
 * disk that runs out of space.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/exports.h"
#include "export/packing_list.h"
#include "export/plan_file.h"
#include "export/step_table.h"
#include "storage/utf8.h"
#include "tests/export/fixtures.h"
#include "tests/export/test_folder.h"
#include "tests/model/tricky_plans.h"
#include "tests/storage/test_folder.h"

namespace boxvane::exports {
namespace {

using testing::Box;
using testing::load;

// One load with a box and one without, so a plan export also meets an empty container. The test
// with several exports in one second needs the two loads to differ, or it could not tell whose
// table a file holds.
const PackingPlan kPlan = testing::plan(
    {load("40HQ", {Box{"box_a", "纸箱", 600, 400, 400, 18}}), load("20GP", {})});

// One export with its expected results. `run` takes just the folder, so a test can pick the
// platform and base path itself; `message` is the success text, which the failure tests leave
// aside.
struct Kind {
  const char* name;
  std::function<ExportOutcome(const storage::DataFolder&)> run;
  std::string message;
  std::string fileName;
  std::string content;
};

// The expected contents come from the text functions themselves, so a loop over this table checks
// that the text reaches the file unchanged, not that its wording is right. The lambdas need no
// capture because kPlan has static storage duration. The names carry the fixture's 09:15:05 as
// 091505.
std::vector<Kind> kinds() {
  return {
      {"packing list", [](const auto& f) { return exportPackingList(f, kPlan); }, "装箱单已导出",
       "装箱单_20260307_091505.csv", packingListCsv(kPlan)},
      {"step table", [](const auto& f) { return exportStepTable(f, kPlan.containers()[0]); },
       "装柜步骤表已导出", "装柜步骤_20260307_091505.csv", stepTableCsv(kPlan.containers()[0])},
      {"plan file", [](const auto& f) { return exportPlanFile(f, kPlan); }, "方案已保存",
       "装柜方案_20260307_091505.json", planFileText(kPlan)},
  };
}

class ExportsTest : public ::testing::Test {
 protected:
  // Stands before scopedClock_ because members are built in order and destroyed in reverse: the
  // clock must exist before it is put in force and outlive that. The 250000 below the second must
  // leave no trace in the file names.
  const testing::FixedClock clock_{LocalDateTime{2026, 3, 7, 9, 15, 5, 250000}};
  const ScopedClock scopedClock_{clock_};
  // base_ and dataFolder_ are computed from this path, so it has to be declared ahead of them.
  const testing::ScratchDirectory scratch_;
  const std::string base_ = (scratch_.path() / "docs").string();
  const std::filesystem::path dataFolder_ = scratch_.path() / "docs" / "Boxvane";
};

TEST_F(ExportsTest, WritesTheContentUnderTheTimedNameAndOffersToOpenIt) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    const ExportOutcome outcome = kind.run(testing::folderAt(AppPlatform::linux, base_));
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.message, kind.message);
    // Both sides are compared as paths made from UTF-8. Building a path straight from a narrow
    // string uses the platform's own encoding, which could garble the Chinese names.
    EXPECT_EQ(storage::pathFromUtf8(outcome.path),
              dataFolder_ / storage::pathFromUtf8(kind.fileName));
    EXPECT_TRUE(outcome.offersOpen);
    EXPECT_EQ(testing::readAll(storage::pathFromUtf8(outcome.path)), kind.content);
  }
}

// The rounds export under the same frozen second, so file names may get a number; the test
// therefore looks at offersOpen alone.
TEST_F(ExportsTest, OffersToOpenOnDesktopPlatformsOnly) {
  struct Case {
    AppPlatform platform;
    bool offersOpen;
  };
  for (const Case& c : {Case{AppPlatform::linux, true}, Case{AppPlatform::macOS, true},
                        Case{AppPlatform::android, false}}) {
    SCOPED_TRACE(info(c.platform).label);
    const ExportOutcome outcome = exportPlanFile(testing::folderAt(c.platform, base_), kPlan);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.offersOpen, c.offersOpen);
  }
}

TEST_F(ExportsTest, UnwritableFolderReportsTheWriteFailure) {
  // A regular file where the base folder should be: the data folder cannot
  // be created under it, even for root.
  const std::filesystem::path blocker = scratch_.path() / "not-a-folder";
  // The temporary stream is closed at the end of this statement, so the blocking file is on disk
  // before the loop starts.
  std::ofstream(blocker) << "x";
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    const ExportOutcome outcome =
        kind.run(testing::folderAt(AppPlatform::linux, (blocker / "docs").string()));
    EXPECT_FALSE(outcome.ok);
    const std::string prefix = "写入失败：";
    // rfind with position 0 can match only at the very start, so this is a "starts with" check;
    // the next one demands that a reason follows the prefix.
    EXPECT_EQ(outcome.message.rfind(prefix, 0), 0u) << outcome.message;
    EXPECT_GT(outcome.message.size(), prefix.size()) << "the reason is missing";
    EXPECT_TRUE(outcome.path.empty());
    EXPECT_FALSE(outcome.offersOpen);
  }
}

TEST_F(ExportsTest, WebWritesNothing) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    const ExportOutcome outcome = kind.run(testing::folderAt(AppPlatform::web, base_));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "浏览器下载失败");
    EXPECT_FALSE(outcome.offersOpen);
  }
  // Stronger than finding no file: not even the data folder may have been created. The fixture is
  // built anew for this test, so no other test's export can be found here.
  EXPECT_FALSE(std::filesystem::exists(dataFolder_));
}

// The clock stands still, so all three exports want the same name. The first gets it plain and the
// next ones get _2 and _3, even though the last two hold the same table. The first file is read
// after the others were written, which would reveal an overwrite.
TEST_F(ExportsTest, ASecondExportWithinTheSameSecondKeepsTheFirstFile) {
  const storage::DataFolder folder = testing::folderAt(AppPlatform::linux, base_);
  const ContainerLoad& first = kPlan.containers()[0];
  const ContainerLoad& second = kPlan.containers()[1];
  const ExportOutcome a = exportStepTable(folder, first);
  const ExportOutcome b = exportStepTable(folder, second);
  const ExportOutcome c = exportStepTable(folder, second);
  ASSERT_TRUE(a.ok && b.ok && c.ok);
  EXPECT_EQ(storage::pathFromUtf8(a.path), dataFolder_ / u8"装柜步骤_20260307_091505.csv");
  EXPECT_EQ(storage::pathFromUtf8(b.path), dataFolder_ / u8"装柜步骤_20260307_091505_2.csv");
  EXPECT_EQ(storage::pathFromUtf8(c.path), dataFolder_ / u8"装柜步骤_20260307_091505_3.csv");
  EXPECT_EQ(testing::readAll(storage::pathFromUtf8(a.path)), stepTableCsv(first));
  EXPECT_EQ(testing::readAll(storage::pathFromUtf8(b.path)), stepTableCsv(second));
}

// Many placed boxes with long names: a text several times the size of the
// buffer the file is written through.
PackingPlan largePlan() {
  std::vector<Box> boxes;
  // The 300 filler characters alone make 6000 × 300 = 1.8 million bytes of names; the other fields
  // bring the text past the 3 MiB that the streaming test asserts. The remainder by 7 keeps it to
  // seven box ids, with quotes in the names that need escaping.
  for (int i = 0; i < 6000; ++i) {
    boxes.push_back(Box{"box_" + std::to_string(i % 7),
                        "纸箱 \"" + std::to_string(i % 7) + "\" " + std::string(300, 'n'), 600, 400,
                        400, 18});
  }
  return testing::plan({load("40HQ", boxes), load("20GP", {})});
}

std::vector<std::string> dataFolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // With an error code the iterator does not throw when the folder cannot be opened; the list is
  // then empty, just as for an empty folder. A caller that wants to prove emptiness has to make
  // sure of the folder first.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    names.push_back(storage::utf8FromPath(entry.path().filename()));
  }
  return names;
}

// The plan file is streamed into its file; what arrives is the plan file's
// text byte for byte, for hard texts and numbers, text that is not UTF-8,
// and a plan far larger than the write buffer.
TEST_F(ExportsTest, TheStreamedPlanFileHoldsThePlanFileTextByteForByte) {
  std::vector<PackingPlan> plans = boxvane::testing::trickyPlans();
  for (PackingPlan& p : boxvane::testing::invalidUtf8Plans()) plans.push_back(std::move(p));
  // Added last because the size check at the end of the test reads plans.back().
  plans.push_back(largePlan());
  const storage::DataFolder folder = testing::folderAt(AppPlatform::linux, base_);
  for (std::size_t i = 0; i < plans.size(); ++i) {
    SCOPED_TRACE(i);
    const ExportOutcome outcome = exportPlanFile(folder, plans[i]);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    // Reads the path from the outcome, since exports within the same frozen second get numbered
    // names.
    EXPECT_EQ(testing::readAll(storage::pathFromUtf8(outcome.path)), planFileText(plans[i]));
  }
  // Guards the test's own premise: 3 << 20 is 3,145,728 bytes, so a shrunken large plan would be
  // noticed here.
  EXPECT_GT(planFileText(plans.back()).size(), std::size_t{3} << 20);
}

// A disk that fills at any point of the write (at once, inside the first
// buffer, at a buffer's end, one byte short) fails the export with the
// disk's reason and leaves nothing in the folder: no cut plan file under
// the export's name, no temporary file.
TEST_F(ExportsTest, AFullDiskLeavesNoPlanFileBehind) {
  const PackingPlan plan = largePlan();
  // Measured from the text so that size - 1 is exactly one byte short of what the export has to
  // write.
  const long long size = static_cast<long long>(planFileText(plan).size());
  for (const long long spaceLeft : {0LL, 100LL, 1LL << 20, size - 1}) {
    SCOPED_TRACE(spaceLeft);
    auto faults = std::make_shared<boxvane::testing::ScriptedFaults>();
    const storage::DataFolder folder = testing::folderAt(AppPlatform::linux, base_, faults);
    // Resolves the folder while there is still space, so the failure falls in writing the file and
    // not in setting up the folder.
    ASSERT_TRUE(folder.dataFolderPath().has_value());
    faults->setSpaceLeft(spaceLeft);
    const ExportOutcome outcome = exportPlanFile(folder, plan);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message.rfind("写入失败：", 0), 0u) << outcome.message;
    EXPECT_TRUE(outcome.path.empty());
    EXPECT_EQ(dataFolderEntries(dataFolder_), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace boxvane::exports
