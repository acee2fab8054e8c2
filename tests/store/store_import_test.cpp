// importBoxes: many box types added or replaced in one change, with their
// quantities put into the job.

#include <gtest/gtest.h>

#include "tests/store/store_fixture.h"

namespace boxvane::store {
namespace {

using testing::makeBox;
using testing::makePlan;
using testing::StoreFixture;

class ImportBoxesTest : public ::testing::Test {
 protected:
  // The store starts with a and b, so an import of either id replaces and other ids add.
  void SetUp() override { f.startWithBoxes({makeBox("a", "A"), makeBox("b", "B")}); }
  AppStore& s() { return *f.store; }
  // Collects ids from a saved array whose entries are either plain strings, as in selectedBoxIds,
  // or objects with an id, as in items. The file must already exist, because the optional is
  // dereferenced unchecked.
  std::vector<std::string> saved(const char* file, const char* key) {
    std::vector<std::string> out;
    const Json json = Json::parse(*f.files.get(file));
    for (const auto& item : json[key]) out.push_back(item.is_string() ? item.get<std::string>() : item["id"].get<std::string>());
    return out;
  }
  StoreFixture f;
};

std::vector<std::string> namesOf(const std::vector<BoxType>& boxes) {
  std::vector<std::string> names;
  for (const auto& b : boxes) names.push_back(b.name());
  return names;
}

TEST_F(ImportBoxesTest, AddsNewIdsAndReplacesKnownOnesInOneNotifiedWrite) {
  const int before = f.notifications;
  // The known id a keeps its first place under its new name, while c and d are appended in the
  // order given.
  s().importBoxes({makeBox("c", "C"), makeBox("a", "A neu"), makeBox("d", "D")}, {});
  EXPECT_EQ(namesOf(s().boxes()), (std::vector<std::string>{"A neu", "B", "C", "D"}));
  EXPECT_EQ(saved("boxes.json", "items"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(f.notifications, before + 1);
}

TEST_F(ImportBoxesTest, QuantitiesSelectTheTypesAndSaveTheSelection) {
  s().toggleBoxSelection("b");
  // Selecting b first puts it ahead of c in the selection. Its quantity of 3 replaces the one that
  // selecting gave, and a stays unselected because its quantity is 0.
  s().importBoxes({makeBox("c", "C")}, {{"c", 12}, {"b", 3}, {"zz", 5}, {"a", 0}});
  EXPECT_EQ(s().quantityOf("c"), 12);
  EXPECT_EQ(s().quantityOf("b"), 3);
  EXPECT_EQ(s().quantityOf("a"), 0);
  EXPECT_EQ(s().quantities().count("zz"), 0u) << "an id the library does not hold";
  EXPECT_EQ(s().selectedIds(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(saved("settings.json", "selectedBoxIds"), (std::vector<std::string>{"b", "c"}));
}

TEST_F(ImportBoxesTest, TheHeldPlanGoesOnlyWhenATypeWasReplacedOrTheJobChanged) {
  s().takeOverPlan(makePlan("p"), {});
  // Id c is new and no quantities come with it, so neither a known type nor the job changes.
  s().importBoxes({makeBox("c", "C")}, {});
  EXPECT_TRUE(s().plan().has_value()) << "adding types keeps the plan, as addBox does";
  s().importBoxes({makeBox("a", "A2")}, {});
  EXPECT_FALSE(s().plan().has_value());
}

}  // namespace
}  // namespace boxvane::store
