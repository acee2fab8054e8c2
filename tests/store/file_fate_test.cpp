// What becomes of the data folder's files over a run: those start-up could
// not read are left alone and told of once; failed saves are told once per
// file, kept in memory and tried again with the next change and on retry.

#include <gtest/gtest.h>

#include "storage/library_files.h"
#include "tests/store/store_fixture.h"

namespace boxvane::store {
namespace {

using testing::makeBox;
using testing::StoreFixture;

// The text comes from the storage layer's own writer, so the file is sound and only the denied
// read keeps start-up from using it. The test compares the file with it to the byte.
const std::string kUsersLibrary = storage::boxesFileText({makeBox("mine", "Mine")});

std::vector<std::string> linesOf(const std::vector<StoreNotice>& notices) {
  std::vector<std::string> lines;
  for (const auto& n : notices) lines.insert(lines.end(), n.lines.begin(), n.lines.end());
  return lines;
}

TEST(FileFate, AnUnreadableLibraryIsToldOfAndNeverWrittenInThisRun) {
  StoreFixture f;
  f.files.put("boxes.json", kUsersLibrary);
  // The fault has to be in place before start(), because the load happens there. Start-up then
  // falls back to the seeded sample box, which is why one box with the sample's name is expected
  // although the file holds "Mine".
  f.files.withFaults()->denyReading("boxes.json");
  f.start();
  ASSERT_EQ(f.store->boxes().size(), 1u);
  EXPECT_EQ(f.store->boxes()[0].name(), "标准纸箱 60×40×40");
  EXPECT_TRUE(f.store->writesBlocked("boxes.json"));
  // Taking the notices also empties the list, so the second call below returns nothing until there
  // is something new to tell.
  const auto notices = f.store->takeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, StoreNotice::Kind::unreadableFiles);
  EXPECT_EQ(notices[0].lines, std::vector<std::string>{"货物库文件无法读取，本次不会覆盖它"});
  EXPECT_TRUE(f.store->takeNotices().empty()) << "told once";

  // Three different ways of changing the library, each of which would normally write boxes.json.
  // The last one leaves no boxes in memory, so an empty library beside an unchanged file shows
  // that both the changes and the block took effect.
  f.store->addBox(makeBox("new", "New"));
  f.store->restoreSampleBoxes();
  f.store->clearAllBoxes();
  EXPECT_EQ(f.files.get("boxes.json"), kUsersLibrary);
  EXPECT_TRUE(f.store->boxes().empty()) << "the changes live on in memory";
  EXPECT_TRUE(f.store->takeNotices().empty()) << "a file left alone is no failed save";
}

// The clock is fixed because the name of each copy carries the time. All the lines arrive in one
// notice, in the order settings, library, options, usage log, which is not the order in which the
// files are put here.
TEST(FileFate, StartUpNamesEachDamagedFileAndItsCopyInOneNotice) {
  boxvane::testing::FixedClock clock(1797761700000000);  // 2026-12-20 10:15:00 UTC
  ScopedClock scoped(clock);
  StoreFixture f;
  f.files.put("boxes.json", "{\"version\":2,\"items\":[");
  f.files.put("settings.json", R"({"themeMode":7})");
  // An object without items is accepted for the containers, so no line about this file is expected
  // below.
  f.files.put("containers.json", "{}");
  f.files.put("telemetry.json", R"({"enabled":"yes"})");
  f.files.put("options.json", "[]");
  // The content of options.json does not matter here: the read itself is refused. Nothing can be
  // copied aside then, so its line speaks of not overwriting instead of naming a copy.
  f.files.withFaults()->denyReading("options.json");
  f.start();
  const auto notices = f.store->takeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].lines, (std::vector<std::string>{
                                  "设置文件无法读取，原文件已另存为 settings.json.unreadable-20261220-101500",
                                  "货物库文件无法读取，原文件已另存为 boxes.json.unreadable-20261220-101500",
                                  "算法选项文件无法读取，本次不会覆盖它",
                                  "使用统计文件无法读取，原文件已另存为 telemetry.json.unreadable-20261220-101500",
                              }));
  // A file that was copied aside may be written again, since the user's data is kept in the copy.
  // Without a copy the original is all there is, so options.json stays blocked.
  EXPECT_FALSE(f.store->writesBlocked("boxes.json"));
  EXPECT_TRUE(f.store->writesBlocked("options.json"));
  EXPECT_EQ(f.notifications, 1);

  // Only the file it could not read is left alone at the next changes.
  PackOptions::Changes changes;
  changes.marginMm = 5.0;
  f.store->setOptions(f.store->options().copyWith(changes));
  f.store->setThemeMode(ThemeMode::dark);
  f.store->setUsageLogEnabled(true);
  EXPECT_EQ(f.files.get("options.json"), "[]");
  EXPECT_EQ(Json::parse(*f.files.get("settings.json"))["themeMode"], "dark");
  EXPECT_EQ(f.files.get("telemetry.json"), R"({"enabled":true,"events":[]})");
  EXPECT_TRUE(f.store->takeNotices().empty());
}

TEST(FileFate, LeftoverTemporaryFilesAreRemovedAtStartUp) {
  StoreFixture f;
  f.files.put(".boxes.json.tmp-31337-4", "half a library");
  f.files.put(".settings.json.tmp-2-1", "");
  // It starts with a dot like the leftovers but lacks the data file's name and the ".tmp-" part,
  // so the clean-up must leave it alone.
  f.files.put(".mine", "the user's");
  f.start();
  EXPECT_FALSE(std::filesystem::exists(f.files.file(".boxes.json.tmp-31337-4")));
  EXPECT_FALSE(std::filesystem::exists(f.files.file(".settings.json.tmp-2-1")));
  EXPECT_TRUE(std::filesystem::exists(f.files.file(".mine")));
}

TEST(FileFate, AFailedSaveIsToldOnceAndTriedAgainWithTheNextChange) {
  StoreFixture f;
  const auto faults = f.files.withFaults();
  f.start();
  ASSERT_TRUE(f.store->takeNotices().empty());
  // Space runs out only after start-up, so the seeded library is already saved and the first
  // failure belongs to the theme change.
  faults->setSpaceLeft(0);

  f.store->setThemeMode(ThemeMode::dark);
  auto notices = f.store->takeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, StoreNotice::Kind::saveFailed);
  EXPECT_EQ(notices[0].file, "settings.json");
  ASSERT_EQ(notices[0].lines.size(), 1u);
  // rfind with position 0 can match only at the very start, so this is a "begins with" check. The
  // reason after the prefix may vary, and the next line asks only that there is one.
  EXPECT_EQ(notices[0].lines[0].rfind("保存失败：", 0), 0u) << notices[0].lines[0];
  EXPECT_GT(notices[0].lines[0].size(), std::string("保存失败：").size());
  EXPECT_EQ(f.store->themeMode(), ThemeMode::dark);
  EXPECT_EQ(f.store->failingSaves().count("settings.json"), 1u);

  f.store->setSetupPanelWidth(500);  // settings.json fails again: not told again
  f.store->addBox(makeBox("b", "B"));  // boxes.json fails for the first time
  notices = f.store->takeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].file, "boxes.json");

  faults->setSpaceLeft(boxvane::testing::ScriptedFaults::kUnlimited);
  f.store->setQuantity("b", 3);  // no file of its own: nothing written
  EXPECT_EQ(f.store->failingSaves().size(), 2u);
  // Setting the options to what they already are still counts as a change and starts a save, and
  // both failing files are written along with it. They get the state now in memory: the dark theme
  // and the width of 500, and the sample box plus "b".
  f.store->setOptions(f.store->options());  // a change: every failing file goes along
  EXPECT_TRUE(f.store->failingSaves().empty());
  const Json settings = Json::parse(*f.files.get("settings.json"));
  EXPECT_EQ(settings["themeMode"], "dark");
  EXPECT_EQ(settings["setupPanelWidth"], 500.0);
  EXPECT_EQ(Json::parse(*f.files.get("boxes.json"))["items"].size(), 2u);
  EXPECT_TRUE(f.store->takeNotices().empty());

  faults->setSpaceLeft(0);  // failing again after a success is news again
  f.store->setThemeMode(ThemeMode::light);
  EXPECT_EQ(f.store->takeNotices().size(), 1u);
}

// The executors are run by hand here, so the test can stop between a change, its write on io and
// the return of the result to ui.
TEST(FileFate, AFailureOfAWriteThatDidNotWaitIsNotifiedWhenItComesBack) {
  boxvane::testing::ProfileFolder files;
  const auto faults = files.withFaults();
  testing::ManualExecutor io;
  testing::ManualExecutor ui;
  AppStore store(files.folder, io, ui);
  startUp(store);
  io.runAll();
  ui.runAll();
  int notifications = 0;
  // Subscribing after start-up has been run through keeps the notification of the load out of the
  // count.
  const Subscription subscription = store.subscribe([&] { ++notifications; });
  faults->setSpaceLeft(0);

  store.toggleBoxSelection(store.boxes()[0].id());
  EXPECT_EQ(notifications, 1) << "the selection notifies at once";
  EXPECT_TRUE(store.takeNotices().empty());
  io.runAll();
  ui.runAll();
  EXPECT_EQ(notifications, 2) << "and again with the news of its failed save";
  EXPECT_EQ(store.takeNotices().size(), 1u);
}

TEST(FileFate, RetryWritesTheFileNowAndTellsOfAFailureAgain) {
  StoreFixture f;
  const auto faults = f.files.withFaults();
  f.start();
  faults->setSpaceLeft(0);
  f.store->setUsageLogEnabled(true);
  ASSERT_EQ(f.store->takeNotices().size(), 1u);

  // The count is taken after the failed change, so the difference of one belongs to the retry
  // alone.
  const int before = f.notifications;
  f.store->retrySave("telemetry.json");
  EXPECT_EQ(f.store->takeNotices().size(), 1u) << "the user asked, so the user hears";
  EXPECT_EQ(f.notifications, before + 1);

  faults->setSpaceLeft(boxvane::testing::ScriptedFaults::kUnlimited);
  // This retry succeeds, which takes the file off the failing list, and it writes the state held
  // in memory since the change that failed.
  f.store->retrySave("telemetry.json");
  EXPECT_TRUE(f.store->failingSaves().empty());
  EXPECT_EQ(f.files.get("telemetry.json"), R"({"enabled":true,"events":[]})");
  EXPECT_TRUE(f.store->takeNotices().empty());
}

TEST(FileFate, AFailedStartUpWriteIsToldWithTheLoad) {
  StoreFixture f;
  // A space of 10 is too little for the seeded library, the one file a first start writes. Its
  // failure is reported together with the load, in a single notification.
  f.files.withFaults()->setSpaceLeft(10);
  f.start();
  const auto notices = f.store->takeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].file, "boxes.json");
  EXPECT_EQ(linesOf(notices)[0].rfind("保存失败：", 0), 0u);
  EXPECT_EQ(f.notifications, 1);
}

}  // namespace
}  // namespace boxvane::store
