/*
 * Exercises the job held by the store: selected box types, their quantities, ratios and
 * priorities, the candidate containers, and the plan items built from them. Each test starts from
 * box types a, b and c in a store with inline executors, so a write has landed by the time the
 * operation returns and settings.json can be read at once. Several tests also compare the
 * notification count before and after a call, to show that a refused operation leaves no trace.
 */
#include <gtest/gtest.h>

#include "tests/store/store_fixture.h"

namespace boxvane::store {
namespace {

using testing::makeBox;
using testing::makePlan;
using testing::StoreFixture;

class JobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.startWithBoxes({makeBox("a", "A"), makeBox("b", "B"), makeBox("c", "C")});
  }
  AppStore& s() { return *f.store; }
  // Needs an earlier operation in the test to have written settings.json, since start-up over a
  // fresh folder leaves none and the optional is dereferenced unchecked.
  Json savedSettings() { return Json::parse(*f.files.get("settings.json")); }

  StoreFixture f;
};

TEST_F(JobTest, SelectingGivesQuantityTenAndReselectingKeepsTheQuantity) {
  s().toggleBoxSelection("b");
  EXPECT_EQ(s().quantityOf("b"), 10);
  s().setQuantity("b", 3);
  // Deselecting keeps the 3, so the default of 10 applies only when the box type has no quantity
  // yet.
  s().toggleBoxSelection("b");
  EXPECT_FALSE(s().isSelected("b"));
  EXPECT_EQ(s().quantityOf("b"), 3);
  s().toggleBoxSelection("b");
  EXPECT_EQ(s().quantityOf("b"), 3);
  EXPECT_EQ(savedSettings()["selectedBoxIds"], Json::array({"b"}));
}

TEST_F(JobTest, SelectionKeepsItsOrderAndAReselectedIdMovesToTheEnd) {
  // The first three toggles give c, a, b and the fourth takes c out, leaving a, b. The next toggle
  // appends c instead of restoring its first place.
  for (const char* id : {"c", "a", "b", "c"}) s().toggleBoxSelection(id);  // c off again
  s().toggleBoxSelection("c");
  EXPECT_EQ(s().selectedIds(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(savedSettings()["selectedBoxIds"], Json::array({"a", "b", "c"}));
}

TEST_F(JobTest, UnknownIdsChangeNeitherSelectionNorPriorities) {
  const int before = f.notifications;
  s().toggleBoxSelection("gone");
  s().setPriority("gone", 5);
  EXPECT_TRUE(s().selectedIds().empty());
  EXPECT_TRUE(s().priorities().empty());
  EXPECT_EQ(f.notifications, before);
  EXPECT_FALSE(f.files.get("settings.json").has_value());
}

struct ValueCase {
  int set;
  std::optional<int> stored;  // none: removed
};

TEST_F(JobTest, PrioritiesAreClampedTo999AndNonPositiveRemoves) {
  // The cases share one store and run in order, so each removal has something to remove: 0 removes
  // the stored 1, and -3 removes the stored 7.
  const ValueCase cases[] = {{5, 5}, {1500, 999},       {999, 999}, {1, 1}, {0, std::nullopt},
                             {7, 7}, {-3, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    s().setPriority("a", c.set);
    // The count is checked first because at() throws for a missing key.
    EXPECT_EQ(s().priorities().count("a") ? std::optional(s().priorities().at("a")) : std::nullopt,
              c.stored);
    const Json saved = savedSettings()["boxPriorities"];
    EXPECT_EQ(saved.contains("a") ? std::optional(saved["a"].get<int>()) : std::nullopt, c.stored);
  }
}

TEST_F(JobTest, QuantitiesAndRatiosRemoveAtZeroOrBelow) {
  struct Op {
    // Member pointers let the same steps run for both pairs. The absent value is what the getter
    // returns without an entry: 0 for a quantity, 1 for a ratio.
    void (AppStore::*set)(const std::string&, int);
    int (AppStore::*get)(std::string_view) const;
    int absent;
  };
  for (const Op& op : {Op{&AppStore::setQuantity, &AppStore::quantityOf, 0},
                       Op{&AppStore::setVolumeRatio, &AppStore::volumeRatioOf, 1}}) {
    (s().*op.set)("a", 4);
    EXPECT_EQ((s().*op.get)("a"), 4);
    (s().*op.set)("a", 0);
    EXPECT_EQ((s().*op.get)("a"), op.absent);
    (s().*op.set)("a", 2);
    (s().*op.set)("a", -1);
    EXPECT_EQ((s().*op.get)("a"), op.absent);
  }
  // The getters cannot tell a removed entry from a stored default, so the maps themselves must be
  // empty.
  EXPECT_TRUE(s().quantities().empty());
  EXPECT_TRUE(s().volumeRatios().empty());
}

TEST_F(JobTest, TheLastCandidateCannotBeRemoved) {
  // A new store has three candidates, and these two toggles leave iso_40hq alone.
  s().toggleCandidateContainer("iso_20gp");
  s().toggleCandidateContainer("iso_40gp");
  EXPECT_EQ(s().candidateIds(), std::vector<std::string>{"iso_40hq"});
  const int before = f.notifications;
  s().toggleCandidateContainer("iso_40hq");
  EXPECT_EQ(s().candidateIds(), std::vector<std::string>{"iso_40hq"});
  EXPECT_EQ(f.notifications, before);
  s().toggleCandidateContainer("iso_20gp");
  EXPECT_EQ(s().candidateIds(), (std::vector<std::string>{"iso_40hq", "iso_20gp"}));
}

TEST_F(JobTest, PlanItemsFollowLibraryOrderAndSkipZeroQuantities) {
  // Selected as c, a, b, yet the items come out as a, c: the library decides the order, and b
  // drops out with quantity 0.
  s().toggleBoxSelection("c");
  s().toggleBoxSelection("a");
  s().toggleBoxSelection("b");
  s().setQuantity("b", 0);
  s().setQuantity("c", 7);
  s().setPriority("c", 2);
  s().setVolumeRatio("a", 3);
  const auto items = s().planItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].box().id(), "a");
  EXPECT_EQ(items[0].quantity(), 10);
  EXPECT_EQ(items[0].priority(), 0);
  EXPECT_EQ(items[0].volumeRatio(), 3);
  EXPECT_EQ(items[1].box().id(), "c");
  EXPECT_EQ(items[1].quantity(), 7);
  EXPECT_EQ(items[1].priority(), 2);
  EXPECT_EQ(items[1].volumeRatio(), 1);
  EXPECT_EQ(s().totalQuantity(), 17);
  // Only selected box types count towards the total, so it stays at 10 + 7 = 17.
  s().setQuantity("unselected-but-known", 100);
  EXPECT_EQ(s().totalQuantity(), 17);
}

TEST_F(JobTest, CanComputeDependsOnTheMode) {
  EXPECT_FALSE(s().canCompute());
  s().toggleBoxSelection("a");
  s().setQuantity("a", 0);
  EXPECT_TRUE(s().canCompute()) << "singleCargo needs a selection only";
  s().setMode(PackingMode::multiCargo);
  EXPECT_FALSE(s().canCompute()) << "other modes need a cargo line";
  s().setQuantity("a", 1);
  EXPECT_TRUE(s().canCompute());
  // The cargo line is still there; the running computation alone makes canCompute false.
  ASSERT_TRUE(s().beginComputation());
  EXPECT_FALSE(s().canCompute());
}

// Which job operations drop the plan: the plan is held before each.
TEST_F(JobTest, PlanIsDroppedOnlyByTheOperationsThatChangeTheCargo) {
  struct Case {
    const char* label;
    std::function<void(AppStore&)> op;
    bool drops;
    bool dropsAlternatives;
  };
  const Case cases[] = {
      {"toggle selection", [](AppStore& s) { s.toggleBoxSelection("a"); }, true, false},
      {"clear quantities", [](AppStore& s) { s.clearQuantities(); }, true, false},
      {"clear result", [](AppStore& s) { s.clearResult(); }, true, true},
      {"set quantity", [](AppStore& s) { s.setQuantity("a", 5); }, false, false},
      {"set ratio", [](AppStore& s) { s.setVolumeRatio("a", 5); }, false, false},
      {"set priority", [](AppStore& s) { s.setPriority("a", 5); }, false, false},
      {"toggle candidate", [](AppStore& s) { s.toggleCandidateContainer("iso_45hq"); }, false,
       false},
      {"add box", [](AppStore& s) { s.addBox(makeBox("d", "D")); }, false, false},
  };
  // The store is shared by the cases, so takeOverPlan puts back a plan and one alternative before
  // each operation.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    s().takeOverPlan(makePlan("P"), {makePlan("Alt")});
    c.op(s());
    EXPECT_EQ(s().plan().has_value(), !c.drops);
    EXPECT_EQ(s().alternatives().size(), c.dropsAlternatives ? 0u : 1u);
  }
}

TEST_F(JobTest, CandidateContainersInLibraryOrderOrTheFirstEntry) {
  s().toggleCandidateContainer("iso_40hq");  // leaves iso_20gp, iso_40gp
  std::vector<std::string> ids;
  for (const auto& c : s().candidateContainers()) ids.push_back(c.id());
  std::vector<std::string> libraryOrder;
  // The expected order is read from the library itself, so the test does not depend on how the
  // presets are arranged.
  for (const auto& c : s().containerLibrary()) {
    if (c.id() == "iso_20gp" || c.id() == "iso_40gp") libraryOrder.push_back(c.id());
  }
  EXPECT_EQ(ids, libraryOrder);

  // Deleting can empty the candidate list although toggling cannot. candidateContainers then falls
  // back to the first library entry, while candidateIds stays empty.
  s().deleteContainer("iso_20gp");
  s().deleteContainer("iso_40gp");
  EXPECT_TRUE(s().candidateIds().empty());
  ASSERT_EQ(s().candidateContainers().size(), 1u);
  EXPECT_EQ(s().candidateContainers()[0].id(), s().containerLibrary().front().id());
}

}  // namespace
}  // namespace boxvane::store
