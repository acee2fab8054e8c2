/*
 * Exercises the box type and container libraries and what a change to them does to the job and the
 * held plan. Operations run inline, so each test compares the state in memory with the ids read
 * back from boxes.json or containers.json. User containers are saved in their own order, while
 * containerLibrary merges them with the built-in presets, so the two orders are checked
 * separately.
 */
#include <gtest/gtest.h>

#include "storage/library_files.h"
#include "tests/store/store_fixture.h"

namespace boxvane::store {
namespace {

using testing::makeBox;
using testing::makeContainer;
using testing::makePlan;
using testing::StoreFixture;

// Must match the name the store gives its sample, because restoring looks for an existing box type
// by this name.
const std::string kSampleName = "标准纸箱 60×40×40";

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { f.startWithBoxes({makeBox("a", "A"), makeBox("b", "B")}); }
  AppStore& s() { return *f.store; }
  // Returns the ids in file order, so comparisons also cover the order of the entries.
  std::vector<std::string> savedBoxIds() {
    std::vector<std::string> ids;
    const Json file = Json::parse(*f.files.get("boxes.json"));
    for (const auto& item : file["items"]) {
      ids.push_back(item["id"]);
    }
    return ids;
  }
  std::vector<std::string> savedContainerIds() {
    std::vector<std::string> ids;
    const Json file = Json::parse(*f.files.get("containers.json"));
    for (const auto& item : file["items"]) {
      ids.push_back(item["id"]);
    }
    return ids;
  }

  StoreFixture f;
};

std::vector<std::string> idsOf(const std::vector<BoxType>& boxes) {
  std::vector<std::string> ids;
  for (const auto& b : boxes) ids.push_back(b.id());
  return ids;
}

TEST_F(LibraryTest, AddReplaceAndDeleteRewriteBoxesJson) {
  s().addBox(makeBox("c", "C"));
  EXPECT_EQ(savedBoxIds(), (std::vector<std::string>{"a", "b", "c"}));
  s().replaceBox(makeBox("a", "A2"));
  EXPECT_EQ(idsOf(s().boxes()), (std::vector<std::string>{"a", "b", "c"})) << "replaced in place";
  EXPECT_EQ(s().boxes()[0].name(), "A2");
  EXPECT_EQ(Json::parse(*f.files.get("boxes.json"))["items"][0]["name"], "A2");
  s().deleteBox("b");
  EXPECT_EQ(savedBoxIds(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(LibraryTest, DeletingASelectedBoxLeavesSettingsUntilTheirNextWrite) {
  s().toggleBoxSelection("a");
  s().toggleBoxSelection("b");
  s().setPriority("a", 9);
  s().takeOverPlan(makePlan("P"), {});
  // Deleting writes only boxes.json. The selection, quantity, priority and plan change in memory,
  // while settings.json still names a.
  s().deleteBox("a");
  EXPECT_EQ(s().selectedIds(), std::vector<std::string>{"b"});
  EXPECT_EQ(s().quantityOf("a"), 0);
  EXPECT_EQ(s().priorityOf("a"), 0);
  EXPECT_FALSE(s().plan().has_value());
  const Json settings = Json::parse(*f.files.get("settings.json"));
  EXPECT_EQ(settings["selectedBoxIds"], Json::array({"a", "b"})) << "settings.json not written";
  EXPECT_EQ(settings["boxPriorities"]["a"], 9);

  // A second store over the same folder reads the stale settings, and its start-up drops the id
  // the library no longer holds.
  AppStore next(f.files.folder, f.io, f.ui);
  startUp(next);
  EXPECT_EQ(next.selectedIds(), std::vector<std::string>{"b"});
  EXPECT_TRUE(next.priorities().empty());
}

TEST_F(LibraryTest, RestoreSampleBoxesGoesByName) {
  s().restoreSampleBoxes();
  ASSERT_EQ(s().boxes().size(), 3u);
  EXPECT_EQ(s().boxes().back().name(), kSampleName);
  const std::string sampleId = s().boxes().back().id();

  f.files.put("boxes.json", "{}");  // to see that it is written again
  s().restoreSampleBoxes();
  EXPECT_EQ(s().boxes().size(), 3u) << "a box type of that name exists";
  EXPECT_EQ(savedBoxIds(), (std::vector<std::string>{"a", "b", sampleId}));

  // With the sample renamed, no box type has the sample name, so restoring adds a fourth one under
  // a new id.
  s().replaceBox(makeBox(sampleId, "Renamed"));
  s().restoreSampleBoxes();
  EXPECT_EQ(s().boxes().size(), 4u);
  EXPECT_NE(s().boxes().back().id(), sampleId) << "made afresh";
}

TEST_F(LibraryTest, ClearAllBoxesEmptiesTheCargoAndTheJob) {
  s().toggleBoxSelection("a");
  s().setPriority("a", 3);
  s().takeOverPlan(makePlan("P"), {makePlan("Alt")});
  s().clearAllBoxes();
  EXPECT_TRUE(s().boxes().empty());
  EXPECT_TRUE(s().selectedIds().empty());
  EXPECT_TRUE(s().quantities().empty());
  EXPECT_TRUE(s().priorities().empty());
  EXPECT_FALSE(s().plan().has_value());
  EXPECT_TRUE(savedBoxIds().empty());
  // Unlike deleteBox, clearing also rewrites settings.json, so no stale ids remain in it.
  const Json settings = Json::parse(*f.files.get("settings.json"));
  EXPECT_EQ(settings["selectedBoxIds"], Json::array());
  EXPECT_EQ(settings["boxPriorities"], Json::object());
}

TEST_F(LibraryTest, SavedPresetMovesToTheEndButKeepsItsPlaceInTheLibrary) {
  s().addContainer(makeContainer("ctn_1", "Mine"));
  const auto before = s().containerLibrary();
  // Kept as an index, since the library is fetched again after the edits and the override must
  // appear at the same place.
  const auto presetPlace =
      std::find_if(before.begin(), before.end(),
                   [](const ContainerSpec& c) { return c.id() == "iso_40hq"; }) -
      before.begin();

  ContainerSpec::Fields edited = presetById("iso_40hq")->fields();
  edited.name = "40HQ edited";
  s().saveContainer(ContainerSpec(edited));
  s().addContainer(makeContainer("ctn_2", "Second"));
  // The first save put iso_40hq before ctn_2. Saving it again moves it behind, giving ctn_1,
  // ctn_2, iso_40hq.
  s().saveContainer(ContainerSpec(edited));
  EXPECT_EQ(savedContainerIds(), (std::vector<std::string>{"ctn_1", "ctn_2", "iso_40hq"}));

  const auto library = s().containerLibrary();
  // The edited preset takes the place of the built-in one instead of adding an entry, so only the
  // two user containers raise the size.
  ASSERT_EQ(library.size(), builtInPresets().size() + 2);
  EXPECT_EQ(library[presetPlace].name(), "40HQ edited");
  EXPECT_EQ(library[library.size() - 2].id(), "ctn_1");
  EXPECT_EQ(library.back().id(), "ctn_2");

  // Resetting removes the saved override, and the built-in preset shows again at its old place.
  s().resetContainer("iso_40hq");
  EXPECT_EQ(savedContainerIds(), (std::vector<std::string>{"ctn_1", "ctn_2"}));
  EXPECT_EQ(s().containerLibrary()[presetPlace], *presetById("iso_40hq"));
}

TEST_F(LibraryTest, ResetOfANonPresetDoesNothing) {
  s().addContainer(makeContainer("ctn_1", "Mine"));
  const int before = f.notifications;
  // There is no built-in entry to go back to, so the user container must stay and nobody is
  // notified.
  s().resetContainer("ctn_1");
  EXPECT_EQ(s().userContainers().size(), 1u);
  EXPECT_EQ(f.notifications, before);
}

TEST_F(LibraryTest, DeleteContainerRemovesItFromTheCandidates) {
  s().addContainer(makeContainer("ctn_1", "Mine"));
  s().toggleCandidateContainer("ctn_1");
  s().deleteContainer("ctn_1");
  EXPECT_TRUE(s().userContainers().empty());
  EXPECT_FALSE(s().isCandidate("ctn_1"));
  EXPECT_TRUE(savedContainerIds().empty());
  // A preset without a saved override can be deleted too, which takes it out of the candidates.
  s().deleteContainer("iso_40hq");
  EXPECT_FALSE(s().isCandidate("iso_40hq"));
}

}  // namespace
}  // namespace boxvane::store
