/*
 * Puts files into a data folder, starts a store over it and checks the state it takes over and
 * what it leaves on disk. The data is read through the io executor and becomes visible once the ui
 * executor has run; the fixture's start() does both, and one test runs them by hand. Files
 * therefore have to be in place before the start. The cases cover defaults, filtering against the
 * library, damaged files, a folder that cannot be written and a second start over the same files.
 */
#include "store/start_up.h"

#include <gtest/gtest.h>

#include "storage/library_files.h"
#include "tests/store/store_fixture.h"

namespace boxvane::store {
namespace {

using testing::makeBox;
using testing::ManualExecutor;
using testing::StoreFixture;

// The candidates of a store that has no saved job, in the order in which they are listed.
const std::vector<std::string> kStartCandidates{"iso_40hq", "iso_20gp", "iso_40gp"};

TEST(StartUp, FreshInstallation) {
  StoreFixture f;
  f.start();
  const AppStore& s = *f.store;
  EXPECT_TRUE(s.loaded());
  EXPECT_EQ(f.notifications, 1);
  ASSERT_EQ(s.boxes().size(), 1u);
  EXPECT_EQ(s.boxes()[0].name(), "标准纸箱 60×40×40");
  EXPECT_TRUE(s.selectedIds().empty());
  EXPECT_EQ(s.candidateIds(), kStartCandidates);
  EXPECT_EQ(s.mode(), PackingMode::singleCargo);
  EXPECT_EQ(s.options(), PackOptions::initial());
  EXPECT_EQ(s.themeMode(), ThemeMode::system);
  EXPECT_EQ(s.setupPanelWidth(), 400);
  EXPECT_FALSE(s.isUsageLogEnabled());
  EXPECT_TRUE(s.userContainers().empty());
  // Only the seeded library is written. The other files appear when something they hold changes,
  // so a first start leaves the defaults unsaved.
  EXPECT_EQ(f.files.filesStartingWith(""), std::vector<std::string>{"boxes.json"});
}

TEST(StartUp, NotLoadedUntilTheUiThreadTakesTheStateOver) {
  boxvane::testing::ProfileFolder files;
  ManualExecutor io;
  ManualExecutor ui;
  AppStore store(files.folder, io, ui);
  startUp(store);
  // Running only io finishes the reading, but the store still shows its empty state. A caller must
  // check loaded() before it takes an empty library for the user's.
  io.runAll();
  EXPECT_FALSE(store.loaded());
  EXPECT_TRUE(store.boxes().empty());
  ui.runAll();
  EXPECT_TRUE(store.loaded());
  EXPECT_EQ(store.boxes().size(), 1u);
}

TEST(StartUp, EmptyItemsAreSeededAtEveryStart) {
  StoreFixture f;
  f.files.put("boxes.json", R"({"version":2,"items":[]})");
  f.start();
  ASSERT_EQ(f.store->boxes().size(), 1u);
  // The seeded box is also written back with the same id, so later references to that id still
  // find it.
  EXPECT_EQ(Json::parse(*f.files.get("boxes.json"))["items"][0]["id"], f.store->boxes()[0].id());
}

// The settings side of start-up, over a library of the box types a, b, c.
struct SettingsCase {
  // settings may be null, which means that no settings.json is put in the folder at all. The
  // fields after it are the expected state.
  const char* label;
  const char* settings;
  ThemeMode theme;
  double width;
  std::vector<std::string> selected;
  std::map<std::string, int> priorities;
};

// A value that cannot be used falls back or is dropped by itself, without harm to the rest. Of the
// priorities 3, 2.5, "4" and the one for "gone", only the 3 for "a" is left: the others are a
// fraction, a string and an unknown box.
TEST(StartUp, SettingsAreFilteredAgainstTheLibrary) {
  const SettingsCase cases[] = {
      {"no settings file", nullptr, ThemeMode::system, 400, {}, {}},
      {"wide panel kept unclamped", R"({"setupPanelWidth":1000})", ThemeMode::system, 1000, {}, {}},
      {"dark in other letter case is system",
       R"({"themeMode":"Dark"})",
       ThemeMode::system,
       400,
       {},
       {}},
      {"dark", R"({"themeMode":"dark"})", ThemeMode::dark, 400, {}, {}},
      {"priorities: integers of known boxes only",
       R"({"boxPriorities":{"a":3,"b":2.5,"c":"4","gone":5}})",
       ThemeMode::system,
       400,
       {},
       {{"a", 3}}},
      {"selection loses a box deleted by hand",
       R"({"selectedBoxIds":["c","gone","a"]})",
       ThemeMode::system,
       400,
       {"c", "a"},
       {}},
      {"settings that are not an object", "[1]", ThemeMode::system, 400, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    StoreFixture f;
    if (c.settings) f.files.put("settings.json", c.settings);
    f.startWithBoxes({makeBox("a", "A"), makeBox("b", "B"), makeBox("c", "C")});
    EXPECT_EQ(f.store->themeMode(), c.theme);
    EXPECT_EQ(f.store->setupPanelWidth(), c.width);
    // The order is that of the settings file and not of the library: "c" comes before "a" once
    // "gone" is taken out.
    EXPECT_EQ(f.store->selectedIds(), c.selected);
    EXPECT_EQ(f.store->priorities(), c.priorities);
    EXPECT_TRUE(f.store->quantities().empty());
  }
}

TEST(StartUp, OptionsContainersAndUsageLogAreLoaded) {
  StoreFixture f;
  // There is no job.json in this folder, so the mode given with the options is the one in force
  // after the load.
  f.files.put("options.json", R"({"mode":"maxLoad","marginMm":5.0})");
  f.files.put("containers.json",
              storage::containersFileText({testing::makeContainer("ctn_1", "X")}));
  f.files.put("telemetry.json", R"({"enabled":true,"events":[{"name":"plan_computed","at":1}]})");
  f.start();
  EXPECT_EQ(f.store->mode(), PackingMode::maxLoad);
  EXPECT_EQ(f.store->options().marginMm(), 5.0);
  ASSERT_EQ(f.store->userContainers().size(), 1u);
  // The user's own containers come after the built-in ones in the combined library.
  EXPECT_EQ(f.store->containerLibrary().back().id(), "ctn_1");
  EXPECT_TRUE(f.store->isUsageLogEnabled());
  EXPECT_EQ(f.store->usageLog().events().size(), 1u);
}

TEST(StartUp, UnreadableBoxesFileIsCopiedAsideBeforeTheRewrite) {
  // \xE7 opens a three-byte UTF-8 character and the quote follows after two, so the file fails as
  // text although its brackets match.
  const std::string damaged = "{\"version\":2,\"items\":[{\"name\":\"\xE7\xAE\"}]}";  // cut UTF-8
  StoreFixture f;
  f.files.put("boxes.json", damaged);
  f.start();
  ASSERT_EQ(f.store->boxes().size(), 1u);
  EXPECT_EQ(f.store->boxes()[0].name(), "标准纸箱 60×40×40");
  // The clock is not fixed here, so the copy is found by the start of its name.
  const auto copies = f.files.filesStartingWith("boxes.json.unreadable-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(f.files.get(copies[0]), damaged);
  EXPECT_NE(f.files.get("boxes.json"), damaged);
}

TEST(StartUp, ABadEntryIsSkippedAndTheRestKept) {
  Json items = Json::array(
      {toJson(makeBox("a", "A")), toJson(makeBox("b", "B")), toJson(makeBox("c", "C"))});
  // This value is not a valid stack class, so "a" cannot be read as a box while b and c can.
  items[0]["stackClass"] = "heavy";
  StoreFixture f;
  f.files.put("boxes.json", Json({{"version", 2}, {"items", items}}).dump());
  f.start();
  ASSERT_EQ(f.store->boxes().size(), 2u);
  EXPECT_EQ(f.store->boxes()[0].id(), "b");
  EXPECT_EQ(f.store->boxes()[1].id(), "c");
  // Skipping an entry loses data at the rewrite, so the full original is kept aside even though
  // most of it could be read.
  EXPECT_EQ(f.files.filesStartingWith("boxes.json.unreadable-").size(), 1u);
  EXPECT_EQ(Json::parse(*f.files.get("boxes.json"))["items"].size(), 2u);
}

TEST(StartUp, SettingsOfAnEarlierGenerationNeverCostTheUsersCargo) {
  // The key is missing, holds a number or holds a string. In each case the library must come
  // through whole, including "old", which has the same name as the seeded sample.
  for (const char* settings : {"{}", R"({"presetVer":1})", R"({"presetVer":"x"})"}) {
    SCOPED_TRACE(settings);
    StoreFixture f;
    f.files.put("settings.json", settings);
    f.startWithBoxes({makeBox("mine", "Mine"), makeBox("old", "标准纸箱 60×40×40")});
    ASSERT_EQ(f.store->boxes().size(), 2u);
    EXPECT_EQ(f.store->boxes()[0].id(), "mine");
    EXPECT_EQ(f.store->boxes()[1].id(), "old");
    EXPECT_EQ(Json::parse(*f.files.get("boxes.json"))["items"].size(), 2u);
  }
}

TEST(StartUp, ReadOnlyDataFolderKeepsChangesInMemoryAndTellsEachFileOnce) {
  StoreFixture f;
  // The profile "folder" is a regular file, so Boxvane cannot be made in it.
  boxvane::testing::writeWholeFile(f.files.root.path() / "profile", "");
  f.start();
  ASSERT_TRUE(f.store->loaded());
  ASSERT_EQ(f.store->boxes().size(), 1u);

  f.store->addBox(makeBox("mine", "Mine"));
  f.store->setThemeMode(ThemeMode::dark);
  f.store->toggleBoxSelection("mine");
  f.store->setUsageLogEnabled(true);
  EXPECT_EQ(f.store->boxes().size(), 2u);
  EXPECT_EQ(f.store->themeMode(), ThemeMode::dark);
  EXPECT_EQ(f.store->selectedIds(), std::vector<std::string>{"mine"});
  EXPECT_TRUE(f.store->isUsageLogEnabled());
  // One for start-up and four for the operations. The failed saves add none of their own.
  EXPECT_EQ(f.notifications, 5);  // start-up and each operation
  EXPECT_FALSE(std::filesystem::is_directory(f.files.root.path() / "profile"));
  std::vector<std::string> failed;
  for (const auto& notice : f.store->takeNotices()) {
    EXPECT_EQ(notice.kind, StoreNotice::Kind::saveFailed);
    failed.push_back(notice.file);
  }
  // One notice for each file, in the order of the first failures. boxes.json failed at start-up
  // and again with addBox, settings.json with both the theme and the selection, yet each is named
  // once.
  EXPECT_EQ(failed, (std::vector<std::string>{"boxes.json", "settings.json", "telemetry.json"}));
}

TEST(StartUp, ALaterStartReadsWhatTheOperationsWrote) {
  StoreFixture first;
  first.startWithBoxes({makeBox("a", "A"), makeBox("b", "B")});
  // "b" is selected first so that the second store can show that the order of selection is kept
  // and not replaced by library order.
  first.store->toggleBoxSelection("b");
  first.store->toggleBoxSelection("a");
  first.store->setPriority("a", 4);
  first.store->setSetupPanelWidth(500);
  first.store->setThemeMode(ThemeMode::light);
  first.store->setMode(PackingMode::volumeRatio);

  AppStore second(first.files.folder, first.io, first.ui);
  startUp(second);
  EXPECT_EQ(second.selectedIds(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(second.priorities(), (std::map<std::string, int>{{"a", 4}}));
  EXPECT_EQ(second.setupPanelWidth(), 500);
  EXPECT_EQ(second.themeMode(), ThemeMode::light);
  EXPECT_EQ(second.mode(), PackingMode::volumeRatio);
  EXPECT_TRUE(second.quantities().empty()) << "quantities are not kept between runs";
}

}  // namespace
}  // namespace boxvane::store
